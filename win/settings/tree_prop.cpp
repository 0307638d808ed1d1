/*
 * Runs the settings dialog as a modal window: a tree on the left picks which page shows on the
 * right. CreateFrame comes first, then AddPage for the pages, then Run, which lays the frame out
 * and pumps messages until the frame is gone. A tree item carries a PageLink with its page window
 * and settings object, and selection, validation and apply reach the pages through it. OK
 * validates the selected page and then applies the whole tree. The owner stays disabled while the
 * frame is open, and TearDown releases the handles, mutex and window class.
 */
#include "settings/tree_prop.h"

#include <algorithm>
#include <string>

#include "app/user_prompt.h"
#include "settings/setup_page.h"
#include "ui/dpi.h"
#include "ui/png_bitmap.h"
#include "ui/wide.h"
#include "ui/work_area.h"
#include "../res/settings_ids.h"
#include "../res/resource.h"

namespace rosk::win {

namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const wchar_t* kDialogFace = L"Meiryo UI";
constexpr int kDialogPoints = 9;
// The number of equally wide pictures side by side in the tree's image strip; MakeImages divides
// the strip's width by it.
constexpr int kTreeImages = 6;

// 96-dpi pixels of the frame's layout.
constexpr int kTreeWidth = 220;
constexpr int kTreeItemHeight = 30;
constexpr int kSubtitleHeight = 22;
constexpr int kButtonRow = 52;
constexpr int kOwnerOffset = 26;
constexpr int kOkFromRight = 175;
constexpr int kCancelFromRight = 95;
constexpr int kButtonsFromBottom = 43;
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 26;
constexpr int kSubtitleMargin = 6;

// The dialog whose frame was created, not owned. CreateFrame sets it on success and TearDown
// clears it.
CTreeProp* g_open = nullptr;

// The page's next tab stop after `from` (a control of the page or inside
// one), wrapping around; only the page's own controls.
HWND NextTabStop(HWND page, HWND from) {
  while (from != nullptr && GetParent(from) != page) from = GetParent(from);
  // A control qualifies when it is a tab stop, has the visible style and is enabled, so hidden or
  // greyed controls are passed over.
  auto takes = [](HWND c) {
    const LONG_PTR style = GetWindowLongPtrW(c, GWL_STYLE);
    return (style & WS_TABSTOP) != 0 && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
  };
  HWND first = GetWindow(page, GW_CHILD);
  // With a null `from` the search starts at the page's first child.
  for (HWND c = from != nullptr ? GetWindow(from, GW_HWNDNEXT) : first; c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (takes(c)) return c;
  // The wrapped part stops before `from`. With tab stops A, B and C and the focus on C, the first
  // loop finds nothing and this one returns A; if C were the only stop, the result is null.
  for (HWND c = first; c != nullptr && c != from; c = GetWindow(c, GW_HWNDNEXT))
    if (takes(c)) return c;
  return nullptr;
}

void Error(HWND owner, const char* text) { Prompt().Show(owner, text, kErrorCaption, MB_OK | MB_ICONERROR); }

// Children start with zero size and get their places in Layout. For a child window the menu
// argument carries the control id.
HWND Child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, DWORD exStyle, int id) {
  return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

CTreeProp::CTreeProp(HINSTANCE instance, HWND owner) : instance_(instance), owner_(owner) {}

CTreeProp::~CTreeProp() {
  // Covers a dialog dropped while its frame still exists. The owner is enabled before the frame
  // goes, and TearDown comes last because the class cannot be unregistered while its window lives.
  if (frame_ != nullptr && IsWindow(frame_)) {
    if (owner_ != nullptr) EnableWindow(owner_, TRUE);
    DestroyWindow(frame_);
  }
  TearDown();
}

CTreeProp* CTreeProp::Open() { return g_open; }

int CTreeProp::S(int px96) const { return layout::Scaled(px96, dpi_); }

int CTreeProp::BorderWidth() const {
  // With the usual 96-dpi metrics of 2, 3 and 1 pixels this gives 6, the horizontal gap unit used
  // in Layout.
  return MetricAt(SM_CXEDGE, dpi_) + MetricAt(SM_CXDLGFRAME, dpi_) + MetricAt(SM_CXBORDER, dpi_);
}

int CTreeProp::BorderHeight() const {
  return MetricAt(SM_CYBORDER, dpi_) + MetricAt(SM_CYEDGE, dpi_) + MetricAt(SM_CYDLGFRAME, dpi_) + S(2);
}

// Returns false if the frame already exists, if another dialog holds the mutex, or if a window
// cannot be made. Those last failures release through TearDown what was acquired before them.
bool CTreeProp::CreateFrame() {
  if (frame_ != nullptr) return false;
  // The dpi comes first because the fonts, images and sizes below depend on it.
  dpi_ = DpiOf(owner_);
  MakeFonts();
  MakeImages();

  mutex_ = CreateMutexW(nullptr, TRUE, kClassName);
  // GetLastError must be read right after CreateMutexW, before another call can change it. An
  // existing mutex still yields a handle, but not ownership, so ownsMutex_ records whether
  // TearDown has to release it as well as close it.
  const bool another = mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
  ownsMutex_ = mutex_ != nullptr && !another;
  if (another) {
    Prompt().Show(owner_, "ﾌﾟﾛﾊﾟﾃｨｼｰﾄは既に表示されています", kCaption, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
    // Instead of a second dialog, the one already open is restored if minimised and brought to the
    // front.
    if (HWND open = FindWindowW(kClassName, nullptr)) {
      if (IsIconic(open)) ShowWindow(open, SW_RESTORE);
      SetForegroundWindow(open);
    }
    TearDown();
    return false;
  }

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = FrameProc;
  wc.hInstance = instance_;
  wc.hIcon = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_ROSK64), IMAGE_ICON, 32, 32, 0));
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance_, MAKEINTRESOURCEW(IDI_ROSK64), IMAGE_ICON, 16, 16, 0));
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kClassName;
  // A class that is already registered is accepted and used as it is.
  if (RegisterClassExW(&wc) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Error(owner_, "ｳｨﾝﾄﾞｳｸﾗｽの登録に失敗");
    TearDown();
    return false;
  }
  classRegistered_ = true;

  // WM_NCCREATE and WM_CREATE are handled inside this call, so the child controls exist when it
  // returns. The size is provisional, as Layout computes the real one from the pages.
  // WS_EX_CONTROLPARENT lets keyboard navigation descend into child windows.
  frame_ = CreateWindowExW(WS_EX_CONTROLPARENT, kClassName, Wide(kCaption).c_str(),
                           WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_DLGFRAME | WS_CLIPCHILDREN, CW_USEDEFAULT,
                           CW_USEDEFAULT, S(640), S(480), owner_, nullptr, instance_, this);
  if (frame_ == nullptr) {
    Error(owner_, "ｳｨﾝﾄﾞｳの作成に失敗");
    TearDown();
    return false;
  }
  if (HMENU system = GetSystemMenu(frame_, FALSE)) {
    for (UINT entry : {SC_RESTORE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE})
      EnableMenuItem(system, entry, MF_BYCOMMAND | MF_GRAYED);
  }
  g_open = this;
  return true;
}

LRESULT CALLBACK CTreeProp::FrameProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Stores the object passed to CreateWindowExW and sets frame_ at once, because OnCreate needs
  // the handle before CreateWindowExW has returned it. Messages that arrive earlier find no object
  // and get default handling.
  if (msg == WM_NCCREATE) {
    auto* self = static_cast<CTreeProp*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(wnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    self->frame_ = wnd;
  }
  auto* self = reinterpret_cast<CTreeProp*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(wnd, msg, wParam, lParam);
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrW(wnd, GWLP_USERDATA, 0);
    // Clearing frame_ is what ends RunLoop after the window has been destroyed.
    self->frame_ = nullptr;
    return DefWindowProcW(wnd, msg, wParam, lParam);
  }
  return self->Dispatch(msg, wParam, lParam);
}

LRESULT CTreeProp::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // Returning -1 from WM_CREATE makes Windows destroy the frame, and CreateWindowExW then
      // returns null to CreateFrame.
      return OnCreate() ? 0 : -1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          OnOk();
          return 0;
        case IDCANCEL:
          Close(0);
          return 0;
        case IDC_SETTINGS_NEXT_TAB:
          OnNextTabStop();
          return 0;
        default:
          return 0;
      }
    case WM_CLOSE:
      Close(0);
      return 0;
    // IsDialogMessageW asks for the default button with this message. The frame is an ordinary
    // window rather than a dialog, so it has to answer itself for Enter to mean OK.
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_NOTIFY: {
      const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
      if (header.hwndFrom != tree_) return 0;
      if (header.code == TVN_SELCHANGEDW) OnSelChanged(*reinterpret_cast<const NMTREEVIEWW*>(lParam));
      // The tree sends this when an item is removed, including while the tree is being destroyed,
      // so a link that was inserted is freed here. The page window may be gone by then, hence the
      // IsWindow test.
      if (header.code == TVN_DELETEITEMW) {
        const auto& removed = *reinterpret_cast<const NMTREEVIEWW*>(lParam);
        auto* link = reinterpret_cast<PageLink*>(removed.itemOld.lParam);
        if (link != nullptr && IsWindow(link->page)) SendMessageW(link->page, UM_PAGE_REMOVED, 0, 0);
        delete link;
      }
      return 0;
    }
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item.hwndItem == subtitle_) DrawSubtitle(item);
      return TRUE;
    }
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_DPICHANGED:
      OnDpiChanged(DpiOfChange(wParam), lParam);
      return 0;
    default:
      return DefWindowProcW(frame_, msg, wParam, lParam);
  }
}

bool CTreeProp::OnCreate() {
  tree_ = Child(frame_, WC_TREEVIEWW, L"",
                WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
                IDC_SETTINGS_TREE);
  if (tree_ == nullptr) {
    Error(owner_, "ﾂﾘｰﾋﾞｭｰの作成に失敗");
    return false;
  }
  subtitle_ = Child(frame_, WC_STATICW, L"", SS_OWNERDRAW, 0, IDC_SETTINGS_SUBTITLE);
  if (subtitle_ == nullptr) {
    Error(owner_, "ｻﾌﾞﾀｲﾄﾙ用ｽﾀﾃｨｯｸの作成に失敗");
    return false;
  }
  ok_ = Child(frame_, WC_BUTTONW, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK);
  if (ok_ == nullptr) {
    Error(owner_, "OKﾎﾞﾀﾝの作成に失敗");
    return false;
  }
  cancel_ = Child(frame_, WC_BUTTONW, Wide("キャンセル").c_str(), WS_TABSTOP | BS_PUSHBUTTON, 0, IDCANCEL);
  if (cancel_ == nullptr) {
    Error(owner_, "ｷｬﾝｾﾙﾎﾞﾀﾝの作成に失敗");
    return false;
  }
  for (HWND child : {tree_, subtitle_, ok_, cancel_})
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // CreateFrame made the fonts and images before these controls existed, so they are handed over
  // here.
  SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images_));
  SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(S(kTreeItemHeight)), 0);
  // Disabling the owner is the last step, so a control that could not be made leaves the owner
  // usable.
  if (owner_ != nullptr) EnableWindow(owner_, FALSE);
  return true;
}

void CTreeProp::SetTreeFont(int points) {
  if (points <= 0) return;
  // The size is kept so that MakeFonts can rebuild this font at a new dpi. A size of 0 or less is
  // ignored and leaves the present font.
  treeFontPoints_ = points;
  HFONT font = CreatePointFont(kDialogFace, points, dpi_);
  // The tree gets the new font before the old one is deleted, so it does not hold a dead handle.
  if (tree_ != nullptr) SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (treeFont_ != nullptr) DeleteObject(treeFont_);
  treeFont_ = font;
  if (tree_ != nullptr) SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(S(kTreeItemHeight)), 0);
}

void CTreeProp::MakeFonts() {
  HFONT font = CreatePointFont(kDialogFace, kDialogPoints, dpi_);
  HFONT bold = CreatePointFont(kDialogFace, kDialogPoints, dpi_, FW_BOLD);
  // The controls are switched to the new font before the old ones are deleted below. On the first
  // call from CreateFrame they are still null and are skipped.
  for (HWND child : {tree_, subtitle_, ok_, cancel_})
    if (child != nullptr) SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (font_ != nullptr) DeleteObject(font_);
  if (subtitleFont_ != nullptr) DeleteObject(subtitleFont_);
  font_ = font;
  subtitleFont_ = bold;
  // The loop above has just given the tree the common font, so a font size chosen for the tree has
  // to be put back.
  if (treeFontPoints_ > 0) SetTreeFont(treeFontPoints_);
}

void CTreeProp::MakeImages() {
  HIMAGELIST images = nullptr;
  if (HBITMAP strip = LoadPngBitmap(instance_, ArtworkResource(IDP_SETTINGS_TREE, dpi_))) {
    BITMAP info{};
    GetObjectW(strip, sizeof info, &info);
    // A strip 144 pixels wide gives six images of 24 pixels. Without a strip, or with one under 6
    // pixels wide, the list stays null and the tree shows no images.
    const int side = info.bmWidth / kTreeImages;
    if (side > 0) images = ImageList_Create(side, info.bmHeight, ILC_COLOR32, kTreeImages, 0);
    if (images != nullptr) ImageList_Add(images, strip, nullptr);
    // ImageList_Add copies the pixels, so the strip is no longer needed.
    DeleteObject(strip);
  }
  // The tree does not free a list that is replaced, so it is given the new one first and the old
  // one is destroyed here.
  if (tree_ != nullptr) SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = images;
}

// Needs a frame from CreateFrame and returns null without a tree, at the page limit, or when the
// page or its item cannot be made. The setup pointer is kept in the page and in its link, so the
// object must outlive the dialog.
HTREEITEM CTreeProp::AddPage(CSetupPage& page, int templateId, HTREEITEM parent, int image, CRoskSetup* setup) {
  if (tree_ == nullptr || pageCount_ >= kMaxPages) return nullptr;
  HWND wnd = page.Create(instance_, templateId, frame_, setup);
  if (wnd == nullptr) return nullptr;
  // A child control of the frame: no caption, frame or pop-up of its own.
  RECT client{};
  // Measured while the template's own borders are still there, so the page keeps its full client
  // area once they are removed.
  GetClientRect(wnd, &client);
  LONG_PTR style = GetWindowLongPtrW(wnd, GWL_STYLE);
  // Dropping WS_VISIBLE also keeps the page hidden until OnSelChanged shows it.
  style &= ~static_cast<LONG_PTR>(WS_CAPTION | WS_THICKFRAME | WS_POPUP | WS_VISIBLE | WS_SYSMENU | WS_BORDER |
                                  WS_DLGFRAME | DS_MODALFRAME);
  // The child style has to be in place before SetParent, which does not change it.
  style |= WS_CHILD | DS_CONTROL;
  SetWindowLongPtrW(wnd, GWL_STYLE, style);
  LONG_PTR exStyle = GetWindowLongPtrW(wnd, GWL_EXSTYLE);
  exStyle &= ~static_cast<LONG_PTR>(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE);
  SetWindowLongPtrW(wnd, GWL_EXSTYLE, exStyle | WS_EX_CONTROLPARENT);
  SetParent(wnd, frame_);
  // Pages take the ids after the subtitle's: the first gets IDC_SETTINGS_SUBTITLE + 1, the second
  // + 2.
  SetWindowLongPtrW(wnd, GWLP_ID, IDC_SETTINGS_SUBTITLE + 1 + pageCount_);
  // SWP_FRAMECHANGED makes the changed styles take effect. With no border left, the window size
  // equals the client size measured above.
  SetWindowPos(wnd, nullptr, BorderWidth() + S(kTreeWidth) + BorderWidth(), BorderHeight() + S(kSubtitleHeight),
               client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // The frame is sized for the largest extents: pages of 400 x 300 and 380 x 350 give 400 x 350.
  pageWidth_ = std::max<int>(pageWidth_, client.right);
  pageHeight_ = std::max<int>(pageHeight_, client.bottom);

  std::wstring text = Wide(page.Caption());
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent != nullptr ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  insert.item.pszText = text.data();
  insert.item.iImage = image;
  insert.item.iSelectedImage = image;
  // The link belongs to the tree once the item is inserted and is freed on TVN_DELETEITEMW. If
  // insertion fails, that message does not come, so it is deleted below.
  insert.item.lParam = reinterpret_cast<LPARAM>(new PageLink{wnd, setup});
  auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  if (item == nullptr) {
    delete reinterpret_cast<PageLink*>(insert.item.lParam);
    return nullptr;
  }
  // Expanding has to follow the insertion, because an item without children cannot be expanded.
  if (parent != nullptr) SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
  ++pageCount_;
  return item;
}

CTreeProp::PageLink* CTreeProp::LinkOf(HWND tree, HTREEITEM item) {
  if (item == nullptr) return nullptr;
  TVITEMW tv{};
  tv.mask = TVIF_PARAM | TVIF_HANDLE;
  tv.hItem = item;
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv))) return nullptr;
  return reinterpret_cast<PageLink*>(tv.lParam);
}

HWND CTreeProp::SelectedPage() const {
  if (tree_ == nullptr) return nullptr;
  const PageLink* link = LinkOf(tree_, TreeView_GetSelection(tree_));
  return link != nullptr ? link->page : nullptr;
}

void CTreeProp::Layout() {
  if (frame_ == nullptr) return;
  const int bw = BorderWidth();
  const int bh = BorderHeight();
  const int treeWidth = S(kTreeWidth);
  // The tree spans the subtitle strip and the page area, so its lower edge lines up with that of
  // the tallest page.
  const int treeHeight = pageHeight_ + S(kSubtitleHeight);
  // At 96 dpi with a border of 6 and a page 500 wide, this is 500 + 30 + 220 = 750.
  const int frameWidth = pageWidth_ + 5 * bw + treeWidth;
  const int nonClient = 2 * MetricAt(SM_CYDLGFRAME, dpi_) + MetricAt(SM_CYCAPTION, dpi_);
  const int frameHeight = nonClient + 2 * bh + treeHeight + S(kButtonRow);

  RECT place{};
  if (owner_ != nullptr && GetWindowRect(owner_, &place)) {
    place.left += S(kOwnerOffset);
    place.top += MetricAt(SM_CYCAPTION, dpi_) + S(kOwnerOffset);
  } else {
    place.left = (GetSystemMetrics(SM_CXSCREEN) - frameWidth) / 2;
    place.top = (GetSystemMetrics(SM_CYSCREEN) - frameHeight) / 2;
  }
  if (laidOut_) {  // a re-layout keeps the frame where it is
    GetWindowRect(frame_, &place);
  }
  SetWindowPos(frame_, nullptr, place.left, place.top, frameWidth, frameHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame is kept within the work area on first placement; later layouts leave it where the
  // user or a dpi change put it.
  if (!laidOut_) ClampToWorkArea(frame_);
  laidOut_ = true;
  MoveWindow(tree_, bw, bh, treeWidth, treeHeight, TRUE);
  // The width works out as pageWidth_, so the subtitle sits exactly over the page area.
  MoveWindow(subtitle_, treeWidth + 2 * bw, bh, frameWidth - 5 * bw - treeWidth, S(kSubtitleHeight) - bh, TRUE);
  // The non-client height is taken off because child positions count from the client area's top.
  const int buttonsTop = frameHeight - nonClient - S(kButtonsFromBottom);
  // For a frame 750 wide with a border of 6, OK starts at 563 and Cancel at 649, which leaves 6
  // pixels between the 80-pixel buttons.
  MoveWindow(ok_, frameWidth - 2 * bw - S(kOkFromRight), buttonsTop, S(kButtonWidth), S(kButtonHeight), TRUE);
  MoveWindow(cancel_, frameWidth - bw - S(kCancelFromRight), buttonsTop, S(kButtonWidth), S(kButtonHeight), TRUE);
  // Of returns the page object for a page window, which picks the pages out of the frame's
  // children. SWP_NOSIZE leaves each at its own size.
  for (HWND page = GetWindow(frame_, GW_CHILD); page != nullptr; page = GetWindow(page, GW_HWNDNEXT))
    if (CSetupPage::Of(page) != nullptr)
      SetWindowPos(page, nullptr, treeWidth + 2 * bw, bh + S(kSubtitleHeight), 0, 0,
                   SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  InvalidateRect(frame_, nullptr, TRUE);
}

int CTreeProp::Run() {
  if (frame_ == nullptr) return 0;
  // The pages must have been added by now, as the frame's size comes from the largest of them.
  Layout();
  keys_ = nullptr;
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, VK_TAB, IDC_SETTINGS_NEXT_TAB},
                  {FVIRTKEY | FCONTROL | FSHIFT, VK_TAB, IDC_SETTINGS_NEXT_TAB}};
  keys_ = CreateAcceleratorTableW(keys, 2);
  if (keys_ == nullptr) Error(owner_, "ｱｸｾﾗﾚｰﾀﾃｰﾌﾞﾙの作成に失敗");
  ShowWindow(frame_, SW_SHOW);
  // Selecting the first item sends TVN_SELCHANGED, and OnSelChanged then shows its page; until
  // then the pages are hidden.
  if (HTREEITEM first = TreeView_GetRoot(tree_)) TreeView_SelectItem(tree_, first);
  SetFocus(tree_);
  RunLoop();
  TearDown();
  // The result is 1 after OK went through and 0 after Cancel or closing the window.
  return result_;
}

bool CTreeProp::RunLoop() {
  MSG msg{};
  // Tested before the next GetMessageW, so once a handler has destroyed the frame the loop ends
  // without waiting for another message.
  while (frame_ != nullptr && IsWindow(frame_)) {
    // The null window takes messages for the whole thread, so the disabled owner still repaints.
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {  // the program is quitting: leave the quit for the main loop
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (got == -1) {
      Error(owner_, "ﾒｲﾝﾒｯｾｰｼﾞﾙｰﾌﾟでｴﾗｰが発生");
      return false;
    }
    if (TranslateKeys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool CTreeProp::TranslateKeys(MSG& msg) {
  if (frame_ == nullptr) return false;
  // The accelerators get the first look, so Ctrl+Tab becomes IDC_SETTINGS_NEXT_TAB before
  // IsDialogMessageW can handle the key.
  if (keys_ != nullptr && TranslateAcceleratorW(frame_, keys_, &msg)) return true;
  return IsDialogMessageW(frame_, &msg) != FALSE;
}

void CTreeProp::OnSelChanged(const NMTREEVIEWW& change) {
  // The pages share one place in the frame, so the old one is hidden before the new one appears.
  // On the first selection there is no old item and its link is null.
  if (const PageLink* old = reinterpret_cast<const PageLink*>(change.itemOld.lParam); old != nullptr) {
    ShowWindow(old->page, SW_HIDE);
    SendMessageW(old->page, UM_PAGE_DEACTIVATE, 0, 0);
  }
  if (const PageLink* now = reinterpret_cast<const PageLink*>(change.itemNew.lParam); now != nullptr) {
    ShowWindow(now->page, SW_SHOW);
    SendMessageW(now->page, UM_PAGE_ACTIVATE, 0, 0);
  }
  // DrawSubtitle reads the selected item's text, so it has to be redrawn after a change.
  InvalidateRect(subtitle_, nullptr, TRUE);
}

LRESULT CTreeProp::SendToPages(HTREEITEM from, UINT msg, LPARAM lParam) const {
  // Visits an item, then its children, then its next sibling: A, A's child, B. The first answer
  // other than 0 ends the walk and is returned. An lParam of 0 sends each page the settings object
  // from its own link.
  for (HTREEITEM item = from; item != nullptr; item = TreeView_GetNextSibling(tree_, item)) {
    if (const PageLink* link = LinkOf(tree_, item); link != nullptr)
      if (LRESULT r = SendMessageW(link->page, msg, 0, lParam != 0 ? lParam : reinterpret_cast<LPARAM>(link->setup)))
        return r;
    if (LRESULT r = SendToPages(TreeView_GetChild(tree_, item), msg, lParam)) return r;
  }
  return 0;
}

void CTreeProp::OnOk() {
  result_ = 1;
  // Just the selected page is asked to validate, while apply below goes through the whole tree. An
  // answer other than 0 to either keeps the dialog open.
  if (const PageLink* link = LinkOf(tree_, TreeView_GetSelection(tree_)); link != nullptr)
    if (SendMessageW(link->page, UM_PAGE_VALIDATE, 0, reinterpret_cast<LPARAM>(link->setup)) != 0) return;
  if (SendToPages(TreeView_GetRoot(tree_), UM_PAGE_APPLY, 0) != 0) return;
  Close(1);
}

void CTreeProp::Close(int result) {
  result_ = result;
  // The owner is enabled before the frame is destroyed; while it is disabled, Windows could not
  // activate it and might bring another program's window forward.
  if (owner_ != nullptr) EnableWindow(owner_, TRUE);
  if (frame_ != nullptr) DestroyWindow(frame_);
}

void CTreeProp::OnNextTabStop() {
  HWND page = SelectedPage();
  HWND focus = GetFocus();
  if (page == nullptr || focus == nullptr || !IsChild(page, focus)) return;  // the tree keeps the key
  HWND next = NextTabStop(page, focus);
  if (next == nullptr) return;
  SetFocus(next);
  // Selects the whole text of an edit control, as the dialog manager does when Tab reaches one.
  if ((SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) SendMessageW(next, EM_SETSEL, 0, -1);
}

void CTreeProp::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(frame_, &ps);
  RECT client{};
  GetClientRect(frame_, &client);
  const int bw = BorderWidth();
  const int y = BorderHeight() + S(kSubtitleHeight) + pageHeight_ + S(4);
  RECT line{S(kTreeWidth) + 2 * bw, y, client.right - bw, y + 2};
  DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
  EndPaint(frame_, &ps);
}

void CTreeProp::DrawSubtitle(const DRAWITEMSTRUCT& item) const {
  HDC dc = item.hDC;
  RECT r = item.rcItem;
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  wchar_t text[256] = {};
  TVITEMW tv{};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = TreeView_GetSelection(tree_);
  tv.pszText = text;
  tv.cchTextMax = 256;
  // With no selection the buffer stays empty and just the background and line are drawn.
  if (tv.hItem != nullptr) SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&tv));
  HGDIOBJ oldFont = SelectObject(dc, subtitleFont_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT area{r.left + S(kSubtitleMargin), r.top, r.right - S(kSubtitleMargin), r.bottom};
  RECT measured = area;
  // This call draws nothing and only measures the text, so the line can start where the text ends.
  DrawTextW(dc, text, -1, &measured, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT | DT_END_ELLIPSIS);
  DrawTextW(dc, text, -1, &area, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_END_ELLIPSIS);
  SelectObject(dc, oldFont);
  // The smaller edge covers text too long for the area, which is cut with an ellipsis. At 96 dpi
  // in a strip 400 wide, text 100 wide runs from 6 to 106 and the line from 112 to 400.
  const int from = std::min(measured.right, area.right) + S(kSubtitleMargin);
  if (from < r.right) {
    const int middle = (r.top + r.bottom) / 2;
    RECT line{from, middle, r.right, middle + 2};
    DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
  }
}

void CTreeProp::OnDpiChanged(int newDpi, LPARAM suggested) {
  if (newDpi <= 0 || newDpi == dpi_) return;
  const int oldDpi = dpi_;
  // Set before the calls below because S, BorderWidth and the font and image builders read it. The
  // page extents are scaled separately, so 500 at 96 dpi becomes 750 at 144.
  dpi_ = newDpi;
  pageWidth_ = MulDiv(pageWidth_, newDpi, oldDpi);
  pageHeight_ = MulDiv(pageHeight_, newDpi, oldDpi);
  MakeFonts();
  MakeImages();
  SendMessageW(tree_, TVM_SETITEMHEIGHT, static_cast<WPARAM>(S(kTreeItemHeight)), 0);
  for (HWND page = GetWindow(frame_, GW_CHILD); page != nullptr; page = GetWindow(page, GW_HWNDNEXT)) {
    if (CSetupPage::Of(page) == nullptr) continue;
    RECT r{};
    GetClientRect(page, &r);
    // The page window is resized here; the message that follows makes the page rescale its
    // controls and font through FollowDpi.
    SetWindowPos(page, nullptr, 0, 0, MulDiv(r.right, newDpi, oldDpi), MulDiv(r.bottom, newDpi, oldDpi),
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    SendMessageW(page, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi), 0);
  }
  // Just the position of the suggested rectangle is used, since Layout computes the size. Layout
  // then keeps this position because laidOut_ is set.
  if (const auto* r = reinterpret_cast<const RECT*>(suggested))
    SetWindowPos(frame_, nullptr, r->left, r->top, 0, 0, SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
  Layout();
}

// May run more than once, after Run and again from the destructor, so each handle is cleared once
// it is released.
void CTreeProp::TearDown() {
  if (g_open == this) g_open = nullptr;
  if (keys_ != nullptr) DestroyAcceleratorTable(keys_);
  keys_ = nullptr;
  if (images_ != nullptr) ImageList_Destroy(images_);
  images_ = nullptr;
  for (HFONT* font : {&font_, &subtitleFont_, &treeFont_}) {
    if (*font != nullptr) DeleteObject(*font);
    *font = nullptr;
  }
  if (mutex_ != nullptr) {
    // Only the dialog that created the mutex owns it; one that found it already there just closes
    // its handle.
    if (ownsMutex_) ReleaseMutex(mutex_);
    if (!CloseHandle(mutex_)) Error(owner_, "ﾐｭｰﾃｸｽｵﾌﾞｼﾞｪｸﾄ破棄に失敗");
  }
  mutex_ = nullptr;
  ownsMutex_ = false;
  // A class cannot be unregistered while a window of it exists. If the loop ended with the frame
  // still open, this waits for the destructor, which destroys the frame first.
  if (classRegistered_ && (frame_ == nullptr || !IsWindow(frame_))) {
    if (!UnregisterClassW(kClassName, instance_)) Error(owner_, "ｳｨﾝﾄﾞｳｸﾗｽ解除に失敗");
    classRegistered_ = false;
  }
}

}  // namespace rosk::win
