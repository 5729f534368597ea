// What the portable core asks of the user interface. The Win32 shell defines
// these functions; native tests link a recording fake in their place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// An opaque window handle; nullptr stands for "no owner window".
using UiWindow = void*;

// Message box styles and answers. The values are those of the platform's own
// message box, so the shell passes them through unchanged.
enum : unsigned {
  UI_MB_OK = 0x0000,
  UI_MB_OKCANCEL = 0x0001,
  UI_MB_YESNOCANCEL = 0x0003,
  UI_MB_YESNO = 0x0004,
  UI_MB_ICONSTOP = 0x0010,
  UI_MB_ICONQUESTION = 0x0020,
  UI_MB_ICONEXCLAMATION = 0x0030,
  UI_MB_ICONINFORMATION = 0x0040,
  UI_MB_DEFBUTTON2 = 0x0100,
  UI_MB_HELP = 0x4000,
};
enum : int { UI_IDOK = 1, UI_IDCANCEL = 2, UI_IDYES = 6, UI_IDNO = 7 };

// The three panes of the main window; the values are their child window ids.
enum UiPane : int { UI_PANE_MAP = 0, UI_PANE_PALETTE = 1, UI_PANE_INFO = 2 };

// A rectangle of pane pixels whose right and bottom edges are inside it.
struct UiRect {
  int left, top, right, bottom;
};

// Shows a modal message box and returns the button chosen (UI_ID*), or 0 when
// the box could not be shown.
int UiMessageBox(UiWindow owner, const char* text, const char* caption, unsigned style);

// The editor's main window, or nullptr before it exists.
UiWindow UiMainWindow();

// Ends a mouse drag on the map that a message box or a mode change has
// interrupted: the release that was swallowed is not waited for.
void UiEndDrag();

// Marks a whole pane for repainting, erasing its background first when erase
// is set. Does nothing before the pane exists.
void UiInvalidatePane(UiPane pane, bool erase);

// Marks a rectangle of the map pane (inclusive edges, as CellRect gives them)
// for repainting. Does nothing before the pane exists.
void UiInvalidateMapRect(const UiRect& rect, bool erase);

// Enables or greys the main menu's item with this command id. Ids without an
// item are ignored.
void UiEnableMenuItem(int command, bool enable);

// Checks or unchecks the main menu's item with this command id. Ids without an
// item are ignored.
void UiCheckMenuItem(int command, bool check);

// Scrolls the map so that cell lies wholly in view, when it does not, with
// the cell in the middle as far as the map's edges allow. Does nothing for a
// cell off the map or before the pane exists.
void UiShowMapCell(int cell);

// Sets the main window's title. Does nothing before the window exists.
void UiSetMainTitle(const char* title);

// Tells the user interface that levels of the set came, went, moved or were
// replaced: a list of findings made before names the wrong levels now.
void UiLevelsChanged();

// Lists the recent files on the File menu above Exit, one item a label (at
// most four, most recent first, with commands CMD_FILE_RECENT_FIRST on) and a
// separator after them; no labels take the items and the separator away.
// Does nothing before the window exists.
void UiShowRecentFiles(const std::vector<std::string>& labels);

// Lays the palette pane out for an editing mode: the tile grid in MODE_PLACE,
// that mode's prompt lines (ModePrompt) in every other mode.
void UiShowModePrompt(int mode);

// The engine's word that MODE_PREVIEW was entered: the movement preview above
// the engine starts on the working level.
void UiStartPreview();

// The engine's word that the movement preview must end, because MODE_PREVIEW
// is being left or the working level is about to be stored: the level as
// edited comes back. Nothing when no preview runs.
void UiStopPreview();

// Starts the movement preview's timer on the map pane, calling PreviewTick
// every periodMs milliseconds (a period below the system's least is raised to
// it), or restarts it with that period. Does nothing before the pane exists.
void UiStartPreviewTimer(int periodMs);

// Stops the movement preview's timer; nothing when it does not run.
void UiStopPreviewTimer();

struct NumberRequest;

// Runs the number dialog of the named template over the main window. Returns
// the accepted value, or request's no-value result after a cancel or when the
// dialog could not be shown (reported as "Error opening dialog '%s'").
int UiAskNumber(const char* templateName, NumberRequest* request);

struct LevelMap;

// Runs the level properties dialog on level over owner (the main window when
// nullptr); OK stores an accepted change into level and sets the
// level-modified mark. Does nothing when the dialog could not be shown
// (reported as "Error opening dialog '%s'").
void UiEditLevelProperties(UiWindow owner, LevelMap* level);

// The system's file dialogs for level-set files.
enum UiFileDialogKind : int { UI_FILE_OPEN = 0, UI_FILE_SAVE = 1 };

// Runs the open or save dialog over the main window from the name in path (a
// buffer of size bytes); on OK stores the chosen path and the read-only box.
// Returns false on a cancel or a failure; path then holds nothing of use.
bool UiChooseLevelFile(UiFileDialogKind kind, char* path, int size, bool* readOnly);

// A rectangle of map cells, its corners (x1, y1) and (x2, y2) included.
struct UiCellArea {
  int x1, y1, x2, y2;
};

// Draws the cells of area of the working level as the map pane draws them,
// at the map scale and under the show options, without the selected region's
// highlight or a finding's mark, into dib as a packed device-independent
// bitmap: a BITMAPINFOHEADER, then 24-bit rows from the bottom up, each
// padded to 4 bytes. False, dib empty, when no memory or drawing surface can
// be had for it or the area is not on the map.
bool UiDrawMapPicture(const UiCellArea& area, std::vector<uint8_t>* dib);

// Runs the save dialog for a level picture (a bitmap file) over the main
// window from the name in path (a buffer of size bytes); on OK stores the
// chosen path. Returns false on a cancel or a failure; path then holds
// nothing of use.
bool UiChooseLevelPictureFile(char* path, int size);

// Runs the save dialog for a summary file over the main window from the name
// in path (a buffer of size bytes); on OK stores the chosen path. Returns
// false on a cancel or a failure; path then holds nothing of use.
bool UiChooseSummaryFile(char* path, int size);

// The editor's two private clipboard formats, "KERBMAZE LEVELS" and
// "KERBMAZE MAPSECT", registered by name at start-up.
enum UiClipFormat : int { UI_CLIP_LEVELS = 0, UI_CLIP_SECTION = 1 };

// What a clipboard call came to. Another program may hold the clipboard open
// for a moment: it is asked again about every 50 ms, for about half a second
// in all, before a call gives up with UI_CLIPBOARD_HELD.
enum UiClipResult : int {
  UI_CLIPBOARD_FAILED = 0,  // nothing done, the clipboard as it was
  UI_CLIPBOARD_DONE = 1,
  UI_CLIPBOARD_HELD = 2,  // another program kept the clipboard open; nothing done
};

// Empties the clipboard and gives it a copy of size bytes under format, with
// the main window as the clipboard's owner; a picture that is not nullptr (a
// packed device-independent bitmap, as UiDrawMapPicture makes it) goes beside
// it as the system's bitmap format, for other programs, between the same
// opening and closing. UI_CLIPBOARD_FAILED, having put nothing there, when no
// memory can be had for the block or the system refuses it; a picture for
// which no memory can be had is left out.
UiClipResult UiPutClipboard(UiClipFormat format, const void* bytes, size_t size,
                            const std::vector<uint8_t>* picture);

// Copies the block the clipboard holds under format into bytes: every byte the
// block really has, which may be more than its writer meant. Anything but
// UI_CLIPBOARD_DONE leaves bytes empty; UI_CLIPBOARD_FAILED when the clipboard
// holds nothing under format or its data cannot be read.
UiClipResult UiGetClipboard(UiClipFormat format, std::vector<uint8_t>* bytes);
