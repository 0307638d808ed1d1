// Resource numbers of the data panel and the exports.
#pragma once

#define IDD_DATA_PANEL 103
#define IDC_DATA_FIRST 1023
#define IDC_DATA_LAST 1024
#define IDC_DATA_NEXT 1025
#define IDC_DATA_PREVIOUS 1026
#define IDC_DATA_JUMP 1027
#define IDP_DATA_PANEL_IMAGES 190
#define IDP_DATA_BUTTON_IMAGES 191

// The whole data file as CSV or as an Excel workbook (File, export submenu,
// while a file is open), and the layout as a workbook.
#define IDM_EXPORT_DATA_CSV 40140
#define IDM_EXPORT_XLSX 40141
#define IDM_EXPORT_DATA_XLSX 40142
