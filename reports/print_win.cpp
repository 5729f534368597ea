// Printing: the print dialog, the document and its pages, the progress dialog
// and the message pump that keeps the editor responsive between map rows.
#include "reports/print_win.h"

#include <windows.h>

#include <commdlg.h>

#include <algorithm>

#include "edit/editor_state.h"
#include "level/level_codec.h"
#include "level/library_function_w32.h"
#include "reports/print_layout.h"
#include "reports/report_ids.h"
#include "settings/settings.h"
#include "ui/messages.h"
#include "win/tile_renderer_win.h"
#include "win/window_state_win.h"

namespace {

constexpr int kTilesWidth = 416;  // the colour tile bitmap: 13 columns of 16 cells
constexpr int kTilesHeight = 512;

// Everything one job holds; released by ReleaseJob whatever way it ends.
struct PrintJob {
  PRINTDLGA dialog;
  HFONT headingFont;
  HFONT textFont;
  HBITMAP pictures;    // the tile pictures of every page, chosen on the first
  HBITMAP colourCopy;  // the colour pictures made for the printer, when chosen
  HWND abortDialog;
  int continuePrinting;  // cleared by the progress dialog's Cancel
};

enum JobResult { JOB_DONE, JOB_CANCELLED, JOB_FAILED };

bool gPrinting = false;  // a job is running; the pump lets the menus reach Print again
bool gQuitting = false;  // the pump met the quit message: the editor is closing

// Takes every waiting message and hands it on as the main loop does. A quit
// message is put back for the main loop and ends the job.
void PumpMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      gQuitting = true;
      return;
    }
    RouteMessage(&message);
  }
}

bool Cancelled(const PrintJob& job) { return job.continuePrinting == 0 || gQuitting; }

INT_PTR CALLBACK AbortDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongA(dialog, DWL_USER, static_cast<LONG>(lParam));
      return TRUE;
    case WM_USER: {
      char line[32];
      wsprintfA(line, "level %d...", static_cast<int>(wParam));
      SetDlgItemTextA(dialog, IDC_PRINT_LEVEL, line);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) return FALSE;
      *reinterpret_cast<int*>(GetWindowLongA(dialog, DWL_USER)) = 0;
      return TRUE;
    default: return FALSE;
  }
}

void EndAbortDialog(PrintJob* job) {
  if (job->abortDialog && IsWindow(job->abortDialog)) DestroyWindow(job->abortDialog);
  job->abortDialog = nullptr;
  ModelessDialog = nullptr;
}

bool ColourPrinter(const PrintJob& job) {
  if (!job.dialog.hDevMode) return false;
  const DEVMODEA* mode = static_cast<const DEVMODEA*>(GlobalLock(job.dialog.hDevMode));
  const bool colour = mode && (mode->dmFields & DM_COLOR) && mode->dmColor == DMCOLOR_COLOR;
  GlobalUnlock(job.dialog.hDevMode);
  return colour;
}

// The colour tile pictures as a bitmap the printer's surfaces can hold.
HBITMAP CopyTilesForPrinter(HDC printer) {
  HDC screen = CreateCompatibleDC(nullptr);
  HDC page = CreateCompatibleDC(printer);
  HBITMAP copy = CreateCompatibleBitmap(printer, kTilesWidth, kTilesHeight);
  if (screen && page && copy) {
    HGDIOBJ oldScreen = SelectObject(screen, gTileBitmap);
    HGDIOBJ oldPage = SelectObject(page, copy);
    BitBlt(page, 0, 0, kTilesWidth, kTilesHeight, screen, 0, 0, SRCCOPY);
    SelectObject(page, oldPage);
    SelectObject(screen, oldScreen);
  }
  if (page) DeleteDC(page);
  if (screen) DeleteDC(screen);
  return copy;
}

// Chosen once per job: black and white when asked for or when the printer
// has no colour, else the printer's copy of the colour pictures.
void ChoosePictures(PrintJob* job) {
  if (gSettings.FORCE_BW == 1 || !ColourPrinter(*job)) {
    job->pictures = gBwTileBitmap;
    return;
  }
  job->colourCopy = CopyTilesForPrinter(job->dialog.hDC);
  job->pictures = job->colourCopy ? job->colourCopy : gBwTileBitmap;
}

void DrawPageText(const PrintJob& job, const PageLayout& layout, const PageText& text) {
  HDC printer = job.dialog.hDC;
  HGDIOBJ oldFont = SelectObject(printer, job.headingFont);
  SetTextAlign(printer, TA_CENTER | TA_TOP);
  TextOutA(printer, layout.headingX, layout.headingY, text.heading, lstrlenA(text.heading));
  SelectObject(printer, job.textFont);
  SetTextAlign(printer, TA_LEFT | TA_TOP);
  for (int line = 0; line < 4; ++line)
    TextOutA(printer, layout.leftX, layout.lineY[line], text.left[line], lstrlenA(text.left[line]));
  for (int line = 0; line < 3; ++line)
    TextOutA(printer, layout.rightX, layout.lineY[line], text.right[line],
             lstrlenA(text.right[line]));
  SelectObject(printer, oldFont);
}

// One page: the map row by row, with the pump before each row, then the texts.
JobResult PrintPage(PrintJob* job, unsigned position, const PageLayout& layout) {
  HDC printer = job->dialog.hDC;
  // The level shown prints as it stands in the editor, edits not yet
  // committed included; the set is not changed for it.
  LevelMap map;
  if (position - 1 == gCurrentLevel)
    map = gWorkingLevel;
  else
    DecodeLevel(gLevelSet.entries[position - 1], &map);
  if (StartPage(printer) <= 0) return JOB_FAILED;
  if (!job->pictures) ChoosePictures(job);

  TileRenderer renderer;
  BeginTileDrawing(&renderer, printer, printer, job->pictures, layout.cellSide, -layout.mapX,
                   -layout.mapY);
  for (int row = 0; row < MAP_SIZE; ++row) {
    PumpMessages();
    if (Cancelled(*job)) {
      EndTileDrawing(&renderer);
      return JOB_CANCELLED;
    }
    for (int column = 0; column < MAP_SIZE; ++column) {
      const int cell = MapCell(column, row);
      DrawCell(&renderer, DisplayTile(map.top[cell]), DisplayTile(map.bottom[cell]), column, row,
               false);
    }
  }
  EndTileDrawing(&renderer);
  DrawPageText(*job, layout, FormatPageText(position, map));
  return EndPage(printer) > 0 ? JOB_DONE : JOB_FAILED;
}

// The document from its start to its end, one page per level of first to last.
JobResult PrintDocument(PrintJob* job, unsigned first, unsigned last, const PageLayout& layout) {
  HDC printer = job->dialog.hDC;
  DOCINFOA document = {};
  document.cbSize = sizeof document;
  document.lpszDocName = "KERBMAZE.OUT";
  const DEVNAMES* names = nullptr;
  if ((job->dialog.Flags & PD_PRINTTOFILE) && job->dialog.hDevNames)
    names = static_cast<const DEVNAMES*>(GlobalLock(job->dialog.hDevNames));
  if (names) document.lpszOutput = reinterpret_cast<const char*>(names) + names->wOutputOffset;
  const int started = StartDocA(printer, &document);
  if (names) GlobalUnlock(job->dialog.hDevNames);
  if (started <= 0) return JOB_FAILED;

  for (unsigned position = first; position <= last; ++position) {
    SendMessageA(job->abortDialog, WM_USER, position, 0);
    PumpMessages();
    if (Cancelled(*job)) return JOB_CANCELLED;
    // The editor stays usable while pages are made: levels deleted meanwhile
    // are no longer there to print.
    if (position > gLevelSet.count) break;
    const JobResult page = PrintPage(job, position, layout);
    if (page != JOB_DONE) return page;
  }
  EndAbortDialog(job);
  PumpMessages();
  if (Cancelled(*job)) return JOB_CANCELLED;
  return EndDoc(printer) > 0 ? JOB_DONE : JOB_FAILED;
}

void ReleaseJob(PrintJob* job) {
  if (job->colourCopy) DeleteObject(job->colourCopy);
  if (job->headingFont) DeleteObject(job->headingFont);
  if (job->textFont) DeleteObject(job->textFont);
  if (job->dialog.hDC) DeleteDC(job->dialog.hDC);
  if (job->dialog.hDevMode) GlobalFree(job->dialog.hDevMode);
  if (job->dialog.hDevNames) GlobalFree(job->dialog.hDevNames);
}

HFONT CreatePageFont(int height, int weight) {
  return CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY, DEFAULT_PITCH,
                     "Helvetica");
}

void RunJob(PrintJob* job) {
  PRINTDLGA& dialog = job->dialog;
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = gMainWindow;
  dialog.Flags = PD_RETURNDC | PD_NOSELECTION | PD_PAGENUMS;
  dialog.nFromPage = dialog.nToPage = static_cast<WORD>(gCurrentLevel + 1);
  dialog.nMinPage = 1;
  dialog.nMaxPage = static_cast<WORD>(gLevelSet.count);
  dialog.nCopies = 1;
  const auto printDialog = LibraryFunction<decltype(&PrintDlgA)>("comdlg32.dll", "PrintDlgA");
  if (!printDialog || !printDialog(&dialog) || !dialog.hDC) return;

  unsigned first = dialog.nFromPage, last = dialog.nToPage;
  if ((dialog.Flags & (PD_PAGENUMS | PD_SELECTION)) == 0) {
    first = 1;
    last = gLevelSet.count;
  }
  first = std::max(first, 1u);
  last = std::min(last, static_cast<unsigned>(gLevelSet.count));

  HDC printer = dialog.hDC;
  if ((GetDeviceCaps(printer, RASTERCAPS) & RC_STRETCHBLT) == 0) {
    ReportMessage(0, "Can't display map: StretchBlt not supported");
    return;
  }
  const PageLayout layout =
      ComputePageLayout(GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY),
                        GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES));
  job->headingFont = CreatePageFont(layout.headingHeight, FW_BOLD);
  job->textFont = CreatePageFont(layout.textHeight, FW_NORMAL);
  job->continuePrinting = 1;
  job->abortDialog = CreateDialogParamA(gInstance, "AbortDlg", gMainWindow, AbortDialogProc,
                                        reinterpret_cast<LPARAM>(&job->continuePrinting));
  ModelessDialog = job->abortDialog;

  switch (PrintDocument(job, first, last, layout)) {
    case JOB_DONE: break;
    case JOB_CANCELLED:
      AbortDoc(printer);
      EndAbortDialog(job);
      // Closing the editor needs no word about the job it ended.
      if (!gQuitting) ShowMainMessage("Print cancelled...", 0, 0);
      break;
    case JOB_FAILED:
      AbortDoc(printer);
      EndAbortDialog(job);
      ReportMessage(0, "Error during print.");
      break;
  }
}

}  // namespace

void PrintCommand() {
  if (gLevelSet.count == 0 || gPrinting) return;
  gPrinting = true;
  gQuitting = false;
  PrintJob job = {};
  RunJob(&job);
  ReleaseJob(&job);
  gPrinting = false;
}
