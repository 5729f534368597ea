// The tile picker "PIECE": a sorted drop-down list of tile names and a
// picture of the chosen tile.
#include <windows.h>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/tile_picker.h"
#include "edit/editor_state.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

namespace {

constexpr int kHelpTopic = 142;
constexpr int kPictureInset = 2;  // the picture's distance from the frame's corner
constexpr int kNameSize = 32;

// The text of the selected entry; false when no entry is selected.
bool SelectedName(HWND dialog, char* text) {
  HWND list = GetDlgItem(dialog, IDC_PIECE_LIST);
  const LRESULT index = SendMessageA(list, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return false;
  const LRESULT length = SendMessageA(list, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR || length >= kNameSize) return false;
  return SendMessageA(list, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text)) != CB_ERR;
}

// The frame itself draws only its border: the inside is cleared here before
// the chosen tile is drawn into it.
void DrawPicture(HWND dialog) {
  HWND frame = GetDlgItem(dialog, IDC_PIECE_PICTURE);
  HDC surface = GetDC(frame);
  RECT inside;
  GetClientRect(frame, &inside);
  InflateRect(&inside, -1, -1);
  FillRect(surface, &inside, GetSysColorBrush(COLOR_3DFACE));
  char name[kNameSize];
  if (SelectedName(dialog, name)) {
    TileRenderer renderer;
    BeginTileDrawing(&renderer, surface, surface, gTileBitmap, TILE_CELL_SIZE, -kPictureInset,
                     -kPictureInset);
    DrawCell(&renderer, TileFromPickerName(name), FLOOR, 0, 0, false);
    EndTileDrawing(&renderer);
  }
  ReleaseDC(frame, surface);
}

INT_PTR OnInitDialog(HWND dialog) {
  HWND list = GetDlgItem(dialog, IDC_PIECE_LIST);
  for (unsigned code = 0; code < TILE_COUNT; ++code) {
    char name[kNameSize];
    TilePickerName(code, name, sizeof name);
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
  }
  // The first entry that begins with the name: the current tile's own, since a
  // name sorts before every longer name it begins.
  SendMessageA(list, CB_SELECTSTRING, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(TileName(CurrentTile)));
  return TRUE;
}

void OnOk(HWND dialog) {
  char name[kNameSize];
  if (!SelectedName(dialog, name)) return;
  if (ChoosePickerTile(dialog, name)) EndDialog(dialog, IDOK);
}

INT_PTR OnPaint(HWND dialog) {
  PAINTSTRUCT paint;
  BeginPaint(dialog, &paint);
  EndPaint(dialog, &paint);
  DrawPicture(dialog);
  return TRUE;
}

INT_PTR CALLBACK TilePickerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_PAINT: return OnPaint(dialog);
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDHELP: ShowDialogHelp(dialog, kHelpTopic); return TRUE;
        case IDC_PIECE_LIST:
          if (HIWORD(wParam) == CBN_SELCHANGE) DrawPicture(dialog);
          return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

void ShowTilePicker() { RunDialog("PIECE", TilePickerProc, 0); }
