/*
 * Builds a rebar and puts toolbars into its bands. CreateRebar comes first, then AddToolbar, and
 * the caller fills the returned toolbar with images and buttons before its band is sized. A band
 * shares its toolbar's id, which is how SizeBandToButtons finds it, while SizeFirstBand goes by
 * position 0. The toolbars belong to this object, so pointers handed out end with Destroy.
 */
#include "ui/dlg_bar.h"

#include <commctrl.h>

namespace rosk::win {

CDlgBar::CDlgBar(HINSTANCE instance, HWND mainWindow) : instance_(instance), main_(mainWindow) {}

CDlgBar::~CDlgBar() { Destroy(); }

HWND CDlgBar::CreateRebar(int id) {
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | RBS_BANDBORDERS |
                      RBS_VARHEIGHT | CCS_NODIVIDER | CCS_NOPARENTALIGN | CCS_TOP;
  rebar_ = CreateWindowExW(WS_EX_TOOLWINDOW, REBARCLASSNAMEW, nullptr, style, 0, 0, 0, 0, main_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  if (rebar_ == nullptr) return nullptr;
  REBARINFO info{};
  info.cbSize = sizeof info;
  SendMessageW(rebar_, RB_SETBARINFO, 0, reinterpret_cast<LPARAM>(&info));
  // Notifications from the rebar go to the main window.
  SendMessageW(rebar_, RB_SETPARENT, reinterpret_cast<WPARAM>(main_), 0);
  return rebar_;
}

CBmpToolbar* CDlgBar::AddToolbar(int id) {
  if (rebar_ == nullptr) return nullptr;
  DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | TBSTYLE_FLAT | TBSTYLE_WRAPABLE | CCS_NODIVIDER |
                CCS_NORESIZE;
  const LONG_PTR rebarStyle = GetWindowLongPtrW(rebar_, GWL_STYLE);
  // CreateRebar sets CCS_TOP, so toolbars in that rebar are made without this style and get their
  // tips from CBmpToolbar::AddTooltips.
  if ((rebarStyle & CCS_TOP) != CCS_TOP && (rebarStyle & CCS_VERT) == 0) style |= TBSTYLE_TOOLTIPS;
  auto toolbar = std::make_unique<CBmpToolbar>(instance_, rebar_, L"");
  HWND wnd = toolbar->Create(id, style);
  if (wnd == nullptr) return nullptr;

  // The toolbar was made 0 by 0 and has no buttons yet, so the band starts without a useful
  // minimum size. SizeBandToButtons supplies one later.
  RECT client{};
  GetClientRect(wnd, &client);
  REBARBANDINFOW band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | RBBIM_TEXT | RBBIM_ID;
  band.fStyle = RBBS_NOGRIPPER | RBBS_CHILDEDGE;
  wchar_t empty[1] = L"";
  band.lpText = empty;
  band.hwndChild = wnd;
  band.cxMinChild = static_cast<UINT>(client.right);
  band.cyMinChild = static_cast<UINT>(client.bottom);
  band.cx = static_cast<UINT>(client.right);
  band.wID = static_cast<UINT>(id);
  // Index -1 appends the band at the end.
  SendMessageW(rebar_, RB_INSERTBANDW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&band));
  bandChildren_.push_back(wnd);
  // The vector holds pointers, so the returned address stays valid when more toolbars are added.
  toolbars_.push_back(std::move(toolbar));
  return toolbars_.back().get();
}

int CDlgBar::BandIndex(int bandId) const {
  return static_cast<int>(SendMessageW(rebar_, RB_IDTOINDEX, static_cast<WPARAM>(bandId), 0));
}

// Adds up the real item widths, since separators and buttons can differ, and the sum is that of a
// single row even if the toolbar has wrapped. Items of 24, 24, 24 and 8 with an edge of 2 give 80
// + 6 = 86; a button height of 22 gives 26.
void CDlgBar::SizeBandToButtons(CBmpToolbar& toolbar) {
  HWND wnd = toolbar.Window();
  if (rebar_ == nullptr || wnd == nullptr) return;
  const int count = static_cast<int>(SendMessageW(wnd, TB_BUTTONCOUNT, 0, 0));
  int width = 0;
  for (int i = 0; i < count; ++i) {
    RECT r{};
    SendMessageW(wnd, TB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
    width += r.right - r.left;
  }
  const DWORD buttonSize = static_cast<DWORD>(SendMessageW(wnd, TB_GETBUTTONSIZE, 0, 0));
  REBARBANDINFOW band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_CHILDSIZE;
  band.cxMinChild = static_cast<UINT>(width + 3 * GetSystemMetrics(SM_CXEDGE));
  band.cyMinChild = static_cast<UINT>(2 * GetSystemMetrics(SM_CYEDGE) + HIWORD(buttonSize));
  SendMessageW(rebar_, RB_SETBANDINFOW, static_cast<WPARAM>(BandIndex(toolbar.Id())), reinterpret_cast<LPARAM>(&band));
}

void CDlgBar::InsertSeparators(CBmpToolbar& toolbar, const std::vector<int>& positions) {
  if (toolbar.Window() == nullptr) return;
  // Later positions count the separators already inserted. For {2, 5} they land after the second
  // and the fourth of the original buttons.
  for (int at : positions) {
    TBBUTTON separator{};
    separator.fsStyle = BTNS_SEP;
    SendMessageW(toolbar.Window(), TB_INSERTBUTTONW, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(&separator));
  }
  // The buttons behind a separator have moved, so their tooltip rectangles are stale until this
  // runs.
  toolbar.UpdateTooltipRects();
}

void CDlgBar::SizeFirstBand(CBmpToolbar& toolbar) {
  if (rebar_ == nullptr || toolbar.Window() == nullptr) return;
  RECT client{};
  GetClientRect(toolbar.Window(), &client);
  REBARBANDINFOW band{};
  band.cbSize = sizeof band;
  band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE;
  // RBBIM_CHILDSIZE covers the child's heights too, so the band is read first and they are written
  // back unchanged.
  SendMessageW(rebar_, RB_GETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));
  band.fMask = RBBIM_CHILDSIZE | RBBIM_SIZE;
  band.cxMinChild = static_cast<UINT>(client.right + 14);
  band.cx = static_cast<UINT>(client.right + 14);
  SendMessageW(rebar_, RB_SETBANDINFOW, 0, reinterpret_cast<LPARAM>(&band));
}

void CDlgBar::Destroy() {
  // Toolbars go before the rebar, because destroying the parent would take their windows with it
  // while they still use their image lists.
  for (auto& toolbar : toolbars_) toolbar->Destroy();
  toolbars_.clear();
  bandChildren_.clear();
  if (rebar_ != nullptr) DestroyWindow(rebar_);
  rebar_ = nullptr;
  if (background_ != nullptr) DeleteObject(background_);
  background_ = nullptr;
}

}  // namespace rosk::win
