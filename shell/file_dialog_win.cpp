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

// Runs the save dialog for one kind of file, with the first form of the
// record, which every system accepts; false when the user cancelled it.
static bool ChooseSaveFile(char* path, int size, const char* filter, DWORD filterIndex,
                           const char* title, const char* extension, DWORD flags) {
  OPENFILENAMEA dialog = {};
  dialog.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  dialog.hwndOwner = gMainWindow;
  dialog.lpstrFilter = filter;
  dialog.nFilterIndex = filterIndex;
  dialog.lpstrFile = path;
  dialog.nMaxFile = static_cast<DWORD>(size);
  dialog.lpstrTitle = title;
  dialog.lpstrDefExt = extension;
  dialog.Flags = flags;
  return RunFileDialog(false, &dialog);
}

bool UiChooseSummaryFile(char* path, int size) {
  return ChooseSaveFile(path, size, kFilter, 2, "Summary", "txt", OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
}

bool UiChooseLevelPictureFile(char* path, int size) {
  return ChooseSaveFile(path, size, kPictureFilter, 1, "Save Level Picture", "bmp",
                        OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY);
}
