// The file-type dialog for a dropped file whose kind cannot be told.
#pragma once

#define IDD_FILE_TYPE 184
#define IDC_FILETYPE_COBOL 1028
#define IDC_FILETYPE_DATA 1029
#define IDC_FILETYPE_NAME 1030
#define IDC_FILETYPE_EXTENSION 1031
#define IDC_FILETYPE_TIME 1032
#define IDC_FILETYPE_SIZE 40029
// The frame and the labels of the file information (placed by the program).
#define IDC_FILETYPE_BOX 1033
#define IDC_FILETYPE_NAME_LABEL 1034
#define IDC_FILETYPE_SIZE_LABEL 1035
#define IDC_FILETYPE_EXTENSION_LABEL 1036
#define IDC_FILETYPE_TIME_LABEL 1037
