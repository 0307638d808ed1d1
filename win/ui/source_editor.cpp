/*
 * Runs a modal dialog that edits one source text in a rich edit box between a toolbar and a status
 * bar. OpenSourceEditor fetches the text, runs the dialog and stores the result only if it ended
 * with kAdd. Messages enter through DlgProc, which finds the object kept in the window and passes
 * them to Dispatch; menu, toolbar and context menu commands meet in OnCommand. Whole texts are
 * UTF-16 in the box and CP932 outside, and cross over in EditText and SetEditText. The changed
 * flag, the open editor and the last file names are globals, so the code counts on one editor at a
 * time.
 */
#include "ui/source_editor.h"

#include <commctrl.h>
#include <richedit.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <new>
#include <vector>

#include "app/shell_ids.h"
#include "app/user_prompt.h"
#include "engine/ana_cbl.h"
#include "layout/placement.h"
#include "platform/platform.h"
#include "shell/edited_code.h"
#include "ui/bmp_toolbar.h"
#include "ui/dpi.h"
#include "ui/prog_stbar.h"
#include "ui/wide.h"
#include "ui/work_area.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

// Window properties that point to the toolbar and status bar objects. OnDestroy removes them
// before it frees the objects.
constexpr const wchar_t* kToolbarProperty = L"Tervalin_Edit_CBmpToolbar_Class";
constexpr const wchar_t* kStatusProperty = L"Tervalin_Edit_CProgStbar_Class";
constexpr const char* kTitle = "Tervalin - ｿｰｽｺｰﾄﾞの編集 -";
constexpr const char* kReplaceItem = "ｿｰｽ一覧を置換え(&A)";
constexpr const char* kNotCp932 = "Shift_JIS (CP932) で表せない文字が含まれています";
// Part 1 shows the caret's line and column, and is wide enough for them.
constexpr int kStatusParts[CProgStbar::kPartCount] = {70, 20, 5, 5};
constexpr int kProgressPart = 1;
constexpr int kCaretPart = 1;
constexpr int kToolbarImage = 16;  // 96-dpi pixels
// 96-dpi pixels too, scaled in SetToolbarImages.
constexpr int kToolbarIndent = 2;
constexpr int kUndoLimit = 100;
constexpr int kCaptionGrip = 40;

// Set by every change of the edit box, cleared once the editor is filled.
bool g_modified = false;
// Set in OnInit and cleared in OnDestroy; the destructor clears it as well. Both clear it only
// while it still points to the editor that is going away.
CSourceEditor* g_open = nullptr;
// The last names chosen, for the whole run.
std::string g_openName;
std::string g_saveName;

// The vector travels through the LPARAM because a lambda that serves as a callback can't capture.
// A monitor that gives no information is left out, so the result can be empty.
std::vector<layout::Rect> WorkAreas() {
  std::vector<layout::Rect> areas;
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR monitor, HDC, LPRECT, LPARAM param) -> BOOL {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(monitor, &info)) {
          const RECT& w = info.rcWork;
          reinterpret_cast<std::vector<layout::Rect>*>(param)->push_back(layout::Rect{w.left, w.top, w.right, w.bottom});
        }
        // TRUE keeps the enumeration going, even past a monitor that was left out.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace

// A negative orderNo means a new text: the editor starts empty and `at` is ignored. Returns -1
// when there is nothing to edit or the dialog ended without kAdd, otherwise the result of
// StoreEditedCode.
int OpenSourceEditor(HWND mainWindow, CAnaCBL* driver, EditorPlacement& placement, int orderNo,
                     const SourcePlace* at) {
  if (driver == nullptr || driver->Lex() == nullptr) return -1;
  std::string text;
  if (orderNo >= 0) {
    const EditorText opened = EditableSourceText(*driver->Lex(), orderNo, text);
    // Only a text that is too large is reported; the other failures return without a message.
    if (opened == EditorText::kTooLarge) ShowSystemError(mainWindow, kSourceTooLargeText);
    if (opened != EditorText::kOk) return -1;
  }
  // `text` goes in by non-const reference, as StoreEditedCode below takes the edited text from the
  // same variable.
  CSourceEditor editor(text, placement, orderNo >= 0, at != nullptr && orderNo >= 0 ? at->line : -1);
  if (editor.Run(GetModuleHandleW(nullptr), mainWindow) != CSourceEditor::kAdd) return -1;
  return StoreEditedCode(*driver->Lex(), orderNo, text);
}

CSourceEditor::CSourceEditor(std::string& text, EditorPlacement& placement, bool replacing, int startLine)
    : text_(text), placement_(placement), replacing_(replacing), startLine_(startLine) {}

CSourceEditor::~CSourceEditor() {
  if (g_open == this) g_open = nullptr;
}

CSourceEditor* CSourceEditor::Open() { return g_open; }

HWND CSourceEditor::ToolbarWindow() const { return toolbar_ != nullptr ? toolbar_->Window() : nullptr; }
HWND CSourceEditor::StatusWindow() const { return status_ != nullptr ? status_->StatusWindow() : nullptr; }
bool CSourceEditor::Modified() const { return g_modified; }

int CSourceEditor::Run(HINSTANCE instance, HWND owner) {
  instance_ = instance;
  // Returns only once the dialog has ended, with the code given to EndDialog. A dialog that can't
  // be created gives 0 or -1.
  return static_cast<int>(DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_SOURCE_EDITOR), owner, &CSourceEditor::DlgProc,
                                          reinterpret_cast<LPARAM>(this)));
}

INT_PTR CALLBACK CSourceEditor::DlgProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    auto* self = reinterpret_cast<CSourceEditor*>(lParam);
    if (self == nullptr) {  // nothing to edit
      EndDialog(wnd, 0);
      return TRUE;
    }
    // Has to come before OnInit, because creating and moving windows there sends messages back
    // through this procedure.
    SetWindowLongPtrW(wnd, DWLP_USER, lParam);
    self->wnd_ = wnd;
    self->OnInit();
    return FALSE;  // the edit box has the focus
  }
  // Null before WM_INITDIALOG, when a dialog already gets messages such as WM_SETFONT, and again
  // after WM_NCDESTROY. Both cases fall to the default handling.
  auto* self = reinterpret_cast<CSourceEditor*>(GetWindowLongPtrW(wnd, DWLP_USER));
  if (self == nullptr) return FALSE;
  // Arrives after WM_DESTROY, so OnDestroy has still had a valid wnd_.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(wnd, DWLP_USER, 0);
    self->wnd_ = nullptr;
    return FALSE;
  }
  return self->Dispatch(msg, wParam, lParam);
}

// TRUE tells the dialog manager that the message is dealt with, FALSE leaves it to the default
// handling.
INT_PTR CSourceEditor::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_SIZE:
      Layout();
      return TRUE;
    case WM_ACTIVATE:
      // Brings the focus back to the text whenever the dialog becomes active. No box exists yet if
      // the activation comes during creation.
      if (LOWORD(wParam) != WA_INACTIVE && edit_ != nullptr) SetFocus(edit_);
      return TRUE;
    case WM_CONTEXTMENU:
      OnContextMenu(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return TRUE;
    case WM_INITMENUPOPUP:
      UpdateEditMenu();
      return TRUE;
    case WM_NOTIFY:
      if (const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
          header.hwndFrom == edit_ && edit_ != nullptr && header.code == EN_SELCHANGE) {
        ShowCaretPlace();
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      // A menu command has a null lParam, which would equal a missing edit box and be swallowed
      // here. The null test lets it reach OnCommand.
      if (reinterpret_cast<HWND>(lParam) == edit_ && edit_ != nullptr) {
        if (HIWORD(wParam) == EN_CHANGE) {
          g_modified = true;
          UpdateEditMenu();
          ShowCaretPlace();
        }
        return TRUE;
      }
      OnCommand(LOWORD(wParam));
      return TRUE;
    case WM_CLOSE:
      OnClose();
      return TRUE;
    case WM_DPICHANGED:
      OnDpiChanged(DpiOfChange(wParam), lParam);
      return TRUE;
    case WM_DESTROY:
      OnDestroy();
      return TRUE;
    default:
      return FALSE;
  }
}

// Builds the bars and the edit box, fills in the text, then places and lays out the window. A bar
// or box that could not be made stays null, and the methods that use it test for that.
void CSourceEditor::OnInit() {
  g_open = this;
  dpi_ = DpiOf(wnd_);
  TakeOverDialogScaling(wnd_);
  const int small = MetricAt(SM_CXSMICON, dpi_);
  smallIcon_ = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_ROSK64), IMAGE_ICON, small, small, 0));
  // The window doesn't take the icon over; OnDestroy destroys it.
  if (smallIcon_ != nullptr) SendMessageW(wnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_));
  SetWindowTextW(wnd_, Wide(kTitle).c_str());
  // Only the wording changes. The command id stays the same, so OnAdd serves both adding and
  // replacing.
  if (replacing_)
    ModifyMenuW(GetMenu(wnd_), IDM_EDITOR_ADD, MF_BYCOMMAND | MF_STRING, IDM_EDITOR_ADD, Wide(kReplaceItem).c_str());
  CreateToolbar();
  CreateStatusBar();
  CreateEditBox();
  if (edit_ != nullptr && !text_.empty()) {
    SetEditText(text_);
    SendMessageW(edit_, EM_SETSEL, 0, 0);
    SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
  }
  Place();
  ClampToWorkArea(wnd_);  // the template at a large scale may not fit the screen
  Layout();
  // The edit box is made with no size, so scrolling to a line waits until Layout has given it one.
  if (startLine_ >= 0) GoToLine(startLine_);
  UpdateEditMenu();
  ShowCaretPlace();
  // Comes after the filling, whose change notification may set the flag. It also drops what an
  // earlier editor left there.
  g_modified = false;
  if (edit_ != nullptr) SetFocus(edit_);
}

// Selects the whole line (0-based) and brings it into view, a few lines
// below the top so what leads up to it shows too.
void CSourceEditor::GoToLine(int line) const {
  if (edit_ == nullptr) return;
  const auto lines = static_cast<int>(SendMessageW(edit_, EM_GETLINECOUNT, 0, 0));
  line = std::clamp(line, 0, std::max(lines - 1, 0));
  const auto start = static_cast<LONG>(SendMessageW(edit_, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  if (start < 0) return;
  // EM_LINELENGTH takes a character position, not a line number, hence `start`.
  const auto length = static_cast<LONG>(SendMessageW(edit_, EM_LINELENGTH, static_cast<WPARAM>(start), 0));
  const auto first = static_cast<int>(SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(edit_, EM_LINESCROLL, 0, std::max(line - 3, 0) - first);
  CHARRANGE range{start, start + length};
  SendMessageW(edit_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
}

// 1-based, or 0 without an edit box. With a selection it is the line where the selection starts.
int CSourceEditor::CaretLine() const {
  if (edit_ == nullptr) return 0;
  CHARRANGE range{};
  SendMessageW(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  return static_cast<int>(SendMessageW(edit_, EM_EXLINEFROMCHAR, 0, range.cpMin)) + 1;
}

// 1-based, or 0 without an edit box. The text from the line's start to the selection's start is
// narrowed and its bytes counted: two kanji and one letter are 5 bytes, so the column is 6.
int CSourceEditor::CaretColumn() const {
  if (edit_ == nullptr) return 0;
  CHARRANGE range{};
  SendMessageW(edit_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
  const auto line = SendMessageW(edit_, EM_EXLINEFROMCHAR, 0, range.cpMin);
  const auto start = static_cast<LONG>(SendMessageW(edit_, EM_LINEINDEX, static_cast<WPARAM>(line), 0));
  // At the start of a line there is nothing to fetch, and the length below must not be negative.
  if (start < 0 || range.cpMin <= start) return 1;
  // Columns count CP932 bytes, as the sequence area and column 72 do.
  std::wstring before(static_cast<std::size_t>(range.cpMin - start) + 1, L'\0');
  TEXTRANGEW text{{start, range.cpMin}, before.data()};
  const auto got = static_cast<std::size_t>(SendMessageW(edit_, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&text)));
  // The buffer has one place more than the text for the ending zero, which must not count as a
  // column.
  before.resize(std::min(got, before.size() - 1));
  return static_cast<int>(Narrow(before).size()) + 1;
}

void CSourceEditor::ShowCaretPlace() const {
  if (status_ == nullptr || edit_ == nullptr) return;
  char text[48];
  std::snprintf(text, sizeof text, "%d 行  %d 桁", CaretLine(), CaretColumn());
  status_->SetText(kCaretPart, text, false);
}

// Runs at creation and after a change of scale, and reads dpi_, which must be up to date by then.
void CSourceEditor::SetToolbarImages() {
  if (toolbar_ == nullptr) return;
  toolbar_->SetImages(layout::Scaled(kToolbarImage, dpi_), ArtworkResource(IDP_EDIT_TOOLBAR, dpi_),
                      CBmpToolbar::kNormalImages);
  SendMessageW(toolbar_->Window(), TB_SETINDENT, static_cast<WPARAM>(layout::Scaled(kToolbarIndent, dpi_)), 0);
  SendMessageW(toolbar_->Window(), TB_AUTOSIZE, 0, 0);
}

void CSourceEditor::CreateToolbar() {
  toolbar_ = std::make_unique<CBmpToolbar>(instance_, wnd_, L"EditToolbar");
  HWND bar = toolbar_->Create(IDC_EDIT_TOOLBAR, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_TOP);
  if (bar == nullptr) {
    // The other methods take a null toolbar_ as "no toolbar", so the editor goes on without one.
    toolbar_.reset();
    ShowSystemError(wnd_, "ツールバー作成に失敗");
    return;
  }
  SetPropW(wnd_, kToolbarProperty, toolbar_.get());
  SetToolbarImages();
  const std::vector<std::string> texts = {replacing_ ? "解析リストを置換え" : "解析リストに追加", "ファイルを開く",
                                          "名前を付けてファイルに保存"};
  std::wstring pool;  // the button texts, each ended by a zero, then one more
  for (const std::string& t : texts) {
    pool += Wide(t);
    pool += L'\0';
  }
  pool += L'\0';
  const auto first = static_cast<INT_PTR>(SendMessageW(bar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(pool.c_str())));
  // In the order of the texts above and the images in the strip: button i takes entry i of all
  // three.
  constexpr int kCommands[] = {IDM_EDITOR_ADD, IDM_EDITOR_OPEN, IDM_EDITOR_SAVE};
  TBBUTTON buttons[3] = {};
  for (int i = 0; i < 3; ++i) {
    buttons[i].iBitmap = i;
    buttons[i].idCommand = kCommands[i];
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT | BTNS_AUTOSIZE;
    // TB_ADDSTRINGW returns the index of the first string added and the rest follow it: with first
    // = 3 the buttons use 3, 4 and 5.
    buttons[i].iString = first >= 0 ? first + i : 0;
  }
  toolbar_->AddButtons(buttons, 3);
  toolbar_->AddTooltips(texts);
  ShowWindow(bar, SW_SHOW);
}

void CSourceEditor::CreateStatusBar() {
  status_ = std::make_unique<CProgStbar>(instance_, wnd_, IDC_EDIT_STATUS, IDC_EDIT_PROGRESS, kStatusParts,
                                         kProgressPart);
  if (!status_->CreateBars()) {
    // CreateBars may have failed at the progress bar alone; the destructor then removes the status
    // bar it had made.
    status_.reset();
    return;
  }
  SetPropW(wnd_, kStatusProperty, status_.get());
  statusFont_ = CreateMessageFont(dpi_);
  if (statusFont_ != nullptr)
    SendMessageW(status_->StatusWindow(), WM_SETFONT, reinterpret_cast<WPARAM>(statusFont_), FALSE);
  SetStatus("ｺｰﾄﾞ編集");
}

void CSourceEditor::CreateEditBox() {
  // Loading the library registers the rich edit window class. It must stay loaded as long as the
  // box exists.
  richEdit_ = LoadLibraryW(L"RICHED20.DLL");
  if (richEdit_ != nullptr) {
    // The wide class, so the text crosses into CP932 in one place only.
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, RICHEDIT_CLASSW, L"",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE |
                                ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN | ES_SAVESEL,
                            0, 0, 0, 0, wnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_EDIT_BOX)), instance_,
                            nullptr);
  }
  if (edit_ == nullptr) {
    ShowSystemError(wnd_, "エディットボックス作成に失敗");
    return;
  }
  // The box accepts a new text mode only while it is empty, so this precedes the filling in
  // OnInit.
  SendMessageW(edit_, EM_SETTEXTMODE, TM_PLAINTEXT | TM_MULTILEVELUNDO, 0);
  // Limits characters, not bytes. A kanji takes two bytes in CP932, so OnAdd checks the size again
  // after the conversion.
  SendMessageW(edit_, EM_EXLIMITTEXT, 0, static_cast<LPARAM>(kEditorTextLimit));
  const auto options = SendMessageW(edit_, EM_GETLANGOPTIONS, 0, 0);
  // In dual-font mode the box may show ASCII in a font of its own, and the columns of a
  // fixed-pitch text would no longer line up.
  SendMessageW(edit_, EM_SETLANGOPTIONS, 0, options & ~static_cast<LPARAM>(IMF_DUALFONT));
  SendMessageW(edit_, EM_SETUNDOLIMIT, kUndoLimit, 0);
  ApplyEditFormat();
  // A rich edit box sends these notifications only when asked. Asking last keeps the setup above
  // from raising them.
  SendMessageW(edit_, EM_SETEVENTMASK, 0, ENM_CHANGE | ENM_SELCHANGE);
}

void CSourceEditor::ApplyEditFormat() const {
  CHARFORMAT2W format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_COLOR;
  // With CFM_COLOR in the mask this selects the system's text colour, and crTextColor is ignored.
  format.dwEffects = CFE_AUTOCOLOR;
  format.yHeight = 200;  // 10 points
  format.bCharSet = SHIFTJIS_CHARSET;
  // Copies at most LF_FACESIZE - 1 characters; the ending zero comes from the cleared structure.
  wcsncpy(format.szFaceName, Wide("ＭＳ ゴシック").c_str(), LF_FACESIZE - 1);
  // SCF_DEFAULT covers text still to come, SCF_ALL the text already in the box.
  SendMessageW(edit_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  SendMessageW(edit_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
}

void CSourceEditor::Place() const {
  const std::vector<layout::Rect> areas = WorkAreas();
  const auto r = layout::RestoredPlacement(placement_.x, placement_.y, placement_.width, placement_.height, areas,
                                           MetricAt(SM_CYCAPTION, dpi_), layout::Scaled(kCaptionGrip, dpi_));
  // Without a usable rectangle the dialog stays where the template put it.
  if (r) MoveWindow(wnd_, r->left, r->top, r->Width(), r->Height(), TRUE);
}

// The bars take their heights first and the edit box gets what is left. With a client height of
// 400, a toolbar of 28, a status bar of 22 and an edge of 2, the box starts at 30 and is 348 high.
// A missing bar takes no space.
void CSourceEditor::Layout() const {
  RECT client{};
  GetClientRect(wnd_, &client);
  int top = 0;
  if (toolbar_ != nullptr && toolbar_->Window() != nullptr) {
    // The toolbar fits itself to the new width here, so its height is measured afterwards.
    SendMessageW(toolbar_->Window(), TB_AUTOSIZE, 0, 0);
    RECT bar{};
    GetWindowRect(toolbar_->Window(), &bar);
    top = bar.bottom - bar.top;
    toolbar_->UpdateTooltipRects();
  }
  int bottom = client.bottom;
  if (status_ != nullptr) {
    status_->Relayout(SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    RECT bar{};
    GetWindowRect(status_->StatusWindow(), &bar);
    bottom -= bar.bottom - bar.top;
  }
  if (edit_ != nullptr) {
    const int y = top + MetricAt(SM_CYEDGE, dpi_);
    MoveWindow(edit_, 0, y, client.right, bottom - y, TRUE);
  }
}

void CSourceEditor::SetStatus(const char* text) const {
  if (status_ != nullptr) status_->SetText(0, text, false);
}

// Works on the menu bar only; OnContextMenu copies the states from there.
void CSourceEditor::UpdateEditMenu() const {
  if (edit_ == nullptr || toolbar_ == nullptr) return;
  HMENU menu = GetMenu(wnd_);
  auto enable = [menu](int id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(IDM_EDITOR_UNDO, SendMessageW(edit_, EM_CANUNDO, 0, 0) != 0);
  enable(IDM_EDITOR_REDO, SendMessageW(edit_, EM_CANREDO, 0, 0) != 0);
  enable(IDM_EDITOR_PASTE, SendMessageW(edit_, EM_CANPASTE, 0, 0) != 0);
}

// Gives the text in CP932 with CR LF line ends, or false when it can't be converted exactly.
// Without an edit box the text is empty and the result true.
bool CSourceEditor::EditText(std::string& text) const {
  text.clear();
  if (edit_ == nullptr) return true;
  // Has to count line ends as GT_USECRLF below writes them. The box keeps a line end as one
  // character, so otherwise the buffer would be one short for each line. 1200 is the code page of
  // UTF-16.
  GETTEXTLENGTHEX length{GTL_USECRLF | GTL_PRECISE | GTL_NUMCHARS, 1200};
  const auto chars = static_cast<std::size_t>(SendMessageW(edit_, EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&length), 0));
  std::wstring wide(chars + 1, L'\0');
  GETTEXTEX get{};
  // In bytes, with room for the ending zero.
  get.cb = static_cast<DWORD>((chars + 1) * sizeof(wchar_t));
  get.flags = GT_USECRLF;
  get.codepage = 1200;
  const auto got = static_cast<std::size_t>(
      SendMessageW(edit_, EM_GETTEXTEX, reinterpret_cast<WPARAM>(&get), reinterpret_cast<LPARAM>(wide.data())));
  // The count leaves out the ending zero, so a valid one is at most `chars`; a larger value falls
  // back to `chars`.
  wide.resize(got < wide.size() ? got : chars);
  return NarrowExact(wide, text);
}

void CSourceEditor::SetEditText(const std::string& cp932) const {
  if (edit_ == nullptr) return;
  const std::wstring wide = Wide(cp932);
  // ST_DEFAULT replaces the whole text and empties the undo list, so Undo can't bring back what
  // was there before.
  SETTEXTEX set{ST_DEFAULT, 1200};
  SendMessageW(edit_, EM_SETTEXTEX, reinterpret_cast<WPARAM>(&set), reinterpret_cast<LPARAM>(wide.c_str()));
}

// Serves WM_COMMAND as well as the context menu. The commands in the switch work without an edit
// box, the ones after it need one.
void CSourceEditor::OnCommand(int id) {
  switch (id) {
    case IDM_EDITOR_ADD:
      OnAdd();
      return;
    case IDM_EDITOR_OPEN:
      OnOpenFile();
      return;
    case IDM_EDITOR_SAVE:
      OnSave();
      return;
    case IDM_EDITOR_CLOSE:
    // The dialog manager sends IDCANCEL for the Esc key.
    case IDCANCEL:
      OnClose();
      return;
    default:
      break;
  }
  if (edit_ == nullptr) return;
  // Commands the edit box carries out itself, each by one message without parameters.
  static constexpr struct {
    int command;
    UINT message;
  } kEditCommands[] = {
      {IDM_EDITOR_UNDO, EM_UNDO}, {IDM_EDITOR_REDO, EM_REDO},   {IDM_EDITOR_CUT, WM_CUT},
      {IDM_EDITOR_COPY, WM_COPY}, {IDM_EDITOR_PASTE, WM_PASTE}, {IDM_EDITOR_DELETE, WM_CLEAR},
  };
  for (const auto& c : kEditCommands)
    if (c.command == id) SendMessageW(edit_, c.message, 0, 0);
  if (id == IDM_EDITOR_SELECT_ALL) SendMessageW(edit_, EM_SETSEL, 0, -1);
  // Copying changes no text and raises no EN_CHANGE, yet it can make Paste possible.
  UpdateEditMenu();
}

// A text that is refused leaves the dialog open with its contents, so the user can correct it.
void CSourceEditor::OnAdd() {
  std::string text;
  if (!EditText(text)) {
    ShowSystemError(wnd_, kNotCp932);
    return;
  }
  // Here the size is in CP932 bytes, the form in which the text is handed on.
  if (text.size() > kEditorTextLimit) {
    ShowSystemError(wnd_, kSourceTooLargeText);
    return;
  }
  if (text.empty()) {
    if (status_ != nullptr)
      SetStatus("一覧へ追加すべきｺｰﾄﾞが記述されていません");
    else
      ShowSystemError(wnd_, "ソースコードがありません");
    return;
  }
  text_ = std::move(text);
  // Ends the dialog directly, past OnClose and its question about dropping the changes.
  EndDialog(wnd_, kAdd);
}

void CSourceEditor::OnOpenFile() {
  SetStatus("指定されたﾌｧｲﾙを開きます...");
  // A copy, so a cancelled dialog leaves the remembered name as it was.
  std::string name = g_openName;
  if (!Prompt().ChooseEditorFile(wnd_, false, name)) {
    SetStatus(kReadyText);  // cancelled: nothing changes
    return;
  }
  // Remembered before loading, so a file that fails to load is still proposed next time.
  g_openName = name;
  SetStatus(LoadFile(name) ? kReadyText : "指定されたﾌｧｲﾙが開けません");
}

// The box is touched only after the whole file has been read, so each failure leaves the current
// text in place.
bool CSourceEditor::LoadFile(const std::string& path) {
  platform::SharedReadFile file;
  // The editor's dialog names files in CP932.
  if (!file.Open(platform::FilePath::FromCp932(path))) {
    ShowWarning(wnd_, "指定されたファイルが開けません");
    return false;
  }
  std::uint64_t size = 0;
  if (!file.Size(size)) {
    ShowWarning(wnd_, "ファイルの読込みエラー");
    return false;
  }
  // Checked before memory is allocated for it; a null message means the size is accepted.
  if (const char* refused = EditorFileMessage(CheckEditorFileSize(size))) {
    ShowWarning(wnd_, refused);
    return false;
  }
  std::string bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    ShowWarning(wnd_, "メモリ確保失敗");
    return false;
  }
  std::size_t have = 0;
  // A read may return fewer bytes than asked for, so it goes on until the buffer is full or the
  // file ends.
  while (have < bytes.size()) {
    const std::int64_t got = file.Read(bytes.data() + have, bytes.size() - have);
    if (got < 0) {
      ShowWarning(wnd_, "ファイルの読込みエラー");
      return false;
    }
    if (got == 0) break;  // the file became shorter
    have += static_cast<std::size_t>(got);
  }
  // If 1000 bytes were expected and 600 came, the text is those 600 without trailing zeros.
  bytes.resize(have);
  SetEditText(bytes);
  // A loaded file counts as a change, so OnClose asks before dropping it.
  g_modified = true;
  UpdateEditMenu();
  return true;
}

void CSourceEditor::OnSave() {
  SetStatus("編集したｺｰﾄﾞを保存します");
  std::string name = g_saveName;
  if (Prompt().ChooseEditorFile(wnd_, true, name)) {
    g_saveName = name;
    std::string text;
    // Converted before the file is touched: a text that doesn't fit CP932 leaves an existing file
    // as it was.
    if (!EditText(text))
      ShowWarning(wnd_, kNotCp932);
    else if (!platform::WriteFileAtomically(platform::FilePath::FromCp932(name), text))
      ShowWarning(wnd_, "ﾌｧｲﾙに保存できません");
  }
  SetStatus(kReadyText);
}

// An unchanged text closes without a question. Otherwise only IDNO keeps the dialog open, and
// kClosed makes OpenSourceEditor store nothing.
void CSourceEditor::OnClose() {
  if (g_modified &&
      Prompt().Show(wnd_, "編集内容を破棄して終了します", kAppCaption, MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) ==
          IDNO)
    return;
  EndDialog(wnd_, kClosed);
}

void CSourceEditor::OnContextMenu(POINT screen) {
  HMENU menus = LoadMenuW(instance_, MAKEINTRESOURCEW(IDR_MENU_EDITOR));
  if (menus == nullptr) return;
  // The submenu belongs to `menus` and is destroyed with it.
  HMENU edit = GetSubMenu(menus, 1);
  if (screen.x == -1 && screen.y == -1 && edit_ != nullptr) {  // from the keyboard: at the edit box's corner
    screen = POINT{0, 0};
    ClientToScreen(edit_, &screen);
  }
  HMENU bar = GetMenu(wnd_);
  // The menu was loaded afresh and knows nothing of the current state, so these take theirs from
  // the menu bar. MF_ENABLED is zero: an item with neither bit set there is enabled here.
  for (int id : {IDM_EDITOR_UNDO, IDM_EDITOR_REDO, IDM_EDITOR_PASTE})
    EnableMenuItem(edit, id, MF_BYCOMMAND | (GetMenuState(bar, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)));
  const int chosen = Prompt().TrackMenu(wnd_, edit, screen);
  DestroyMenu(menus);
  // 0 means nothing was chosen. The id outlives the menu, which is already gone when the command
  // runs.
  if (chosen != 0) OnCommand(chosen);
}

void CSourceEditor::OnDpiChanged(int newDpi, LPARAM suggested) {
  if (newDpi <= 0) return;
  // Set before the window moves, because the resulting WM_SIZE runs Layout, which reads it.
  dpi_ = newDpi;
  MoveToSuggested(wnd_, suggested);
  SetToolbarImages();
  if (status_ != nullptr) {
    HFONT font = CreateMessageFont(dpi_);
    // The status bar gets the new font before the old one is deleted, so it never holds a deleted
    // font.
    SendMessageW(status_->StatusWindow(), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (statusFont_ != nullptr) DeleteObject(statusFont_);
    statusFont_ = font;
  }
  if (edit_ != nullptr) ApplyEditFormat();
  // New images and a new font can change the bars' heights after the move, so the layout is done
  // once more.
  Layout();
}

// A parent gets WM_DESTROY before its children are destroyed, so the bars and the edit box still
// exist and can be taken down in order.
void CSourceEditor::OnDestroy() {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  RECT r{};
  // A minimized or maximized window is remembered by its normal rectangle, not by the one it has
  // now.
  if ((IsIconic(wnd_) || IsZoomed(wnd_)) && GetWindowPlacement(wnd_, &wp))
    r = wp.rcNormalPosition;
  else
    GetWindowRect(wnd_, &r);
  placement_ = EditorPlacement{r.left, r.top, r.right - r.left, r.bottom - r.top};
  RemovePropW(wnd_, kToolbarProperty);
  RemovePropW(wnd_, kStatusProperty);
  toolbar_.reset();
  status_.reset();
  if (edit_ != nullptr) DestroyWindow(edit_);
  edit_ = nullptr;
  // The edit box's window procedure lives in this library, so the box has to be gone first.
  if (richEdit_ != nullptr) FreeLibrary(richEdit_);
  richEdit_ = nullptr;
  // Deleted after status_ has taken down the window that used it.
  if (statusFont_ != nullptr) DeleteObject(statusFont_);
  statusFont_ = nullptr;
  if (smallIcon_ != nullptr) DestroyIcon(smallIcon_);
  smallIcon_ = nullptr;
  if (g_open == this) g_open = nullptr;
}

}  // namespace rosk::win
