// The layout list's colours and drawing flags, as the settings hold them.
#pragma once

#include "layout/layout_model.h"
#include "settings/setup.h"

namespace rosk {

inline LayoutColours ListColours(const CRoskSetup& setup) {
  LayoutColours c;
  c.ForeColor = setup.ForeColor;
  c.BackColor = setup.BackColor;
  c.StructColor = setup.StructColor;
  c.OccursColor = setup.OccursColor;
  c.RedefinesColor = setup.RedefinesColor;
  c.BinaryColor = setup.BinaryColor;
  c.SupplementationColor = setup.SupplementationColor;
  c.DatacolumnColor = setup.DatacolumnColor;
  c.UseBackGroundColor = setup.UseBackGroundColor;
  c.DrawListItemImage = setup.DrawListItemImage;
  return c;
}

}  // namespace rosk
