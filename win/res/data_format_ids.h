// Resources of the data file format dialog (app/data_format_dlg.cpp).
#pragma once

#define IDD_DATA_FORMAT 3200
#define IDC_DF_FILE 3201
#define IDC_DF_ENCODING 3202
#define IDC_DF_RECORDS 3203
#define IDC_DF_SIGN 3204
#define IDC_DF_BYTEORDER 3205
#define IDC_DF_REMEMBER 3206
#define IDC_DF_PATTERN 3207
#define IDC_DF_PROGRESS 3208
#define IDC_DF_STATUS 3209
#define IDC_DF_GAIJI 3210
#define IDC_DF_GAIJI_BROWSE 3211
#define IDC_DF_FLOAT 3212
