// The system's open and save dialogs for level-set files, summaries and level pictures.
#include <windows.h>

#include <commdlg.h>

#include "level/library_function_w32.h"
#include "ui/ui.h"
#include "win/window_state_win.h"

namespace {

// Pairs of description and pattern; the level files preselect the first, the
// summary the second.
const char kFilter[] =
    "Data Files (*.dat)\0*.dat\0Summary Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";

// The open dialog when open is set, else the save dialog; false when it was
// cancelled or the dialog library is missing.
bool RunFileDialog(bool open, OPENFILENAMEA* dialog) {
  const auto run = LibraryFunction<decltype(&GetOpenFileNameA)>(
      "comdlg32.dll", open ? "GetOpenFileNameA" : "GetSaveFileNameA");
  return run && run(dialog);
}

// The level picture's filter, bitmap files first.
const char kPictureFilter[] = "Bitmap Files (*.bmp)\0*.bmp\0All Files (*.*)\0*.*\0";

}  // namespace

bool UiChooseLevelFile(UiFileDialogKind kind, char* path, int size, bool* readOnly) {
  OPENFILENAMEA dialog = {};
  // The record's first form, 76 bytes: Windows 95 and NT 4 refuse the longer
  // one the headers declare, and later systems take both.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = gMainWindow;
  dialog.lpstrFilter = kFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(size);
  dialog.lpstrDefExt = "dat";
  // The read-only box is offered in both dialogs: it is not hidden.
  if (kind == UI_FILE_OPEN) {
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    if (!RunFileDialog(true, &dialog)) return false;
  } else {
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
    if (!RunFileDialog(false, &dialog)) return false;
  }
  if (readOnly) *readOnly = (dialog.Flags & OFN_READONLY) != 0;
  return true;
}

bool UiChooseSummaryFile(char* path, int size) {
  OPENFILENAMEA dialog = {};
  // The first form of the record, which every system accepts.
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = gMainWindow;
  dialog.lpstrFilter = kFilter;
  dialog.nFilterIndex = 2;
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(size);
  dialog.lpstrTitle = "Summary";
  dialog.lpstrDefExt = "txt";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
  return RunFileDialog(false, &dialog);
}

bool UiChooseLevelPictureFile(char* path, int size) {
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;  // the first form, as for the summary
  dialog.hwndOwner = gMainWindow;
  dialog.lpstrFilter = kPictureFilter;
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(size);
  dialog.lpstrTitle = "Save Level Picture";
  dialog.lpstrDefExt = "bmp";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  return RunFileDialog(false, &dialog);
}
