// The level properties dialog "PROPERTIES": the five fields of a level, the
// chips on its map, and a new random password on request.
#include <windows.h>

#include <cstdio>
#include <string>

#include "dialogs/dialog_ids.h"
#include "dialogs/dialogs_win.h"
#include "dialogs/level_properties.h"
#include "level/level_list.h"
#include "settings/settings.h"
#include "ui/ui.h"

namespace {

// Hands the dialog's texts to AcceptProperties, together with the level, when the user presses OK.
// The level pointer comes in with WM_INITDIALOG, is kept in DWLP_USER and is read back by LevelOf,
// so the caller's level must outlive the dialog. Until OK, edits live only in the controls.
constexpr int kHelpTopic = 135;

LevelMap* LevelOf(HWND dialog) {
  return reinterpret_cast<LevelMap*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

std::string FieldText(HWND dialog, int id) {
  HWND field = GetDlgItem(dialog, id);
  // The extra character is room for the closing zero that GetWindowTextA writes; resizing to the
  // returned count drops it. For "ABC" the buffer is 4 long and the result 3; an empty field gives
  // an empty string.
  std::string text(GetWindowTextLengthA(field) + 1, '\0');
  text.resize(GetWindowTextA(field, &text[0], static_cast<int>(text.size())));
  return text;
}

INT_PTR OnInitDialog(HWND dialog, LevelMap* level) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(level));
  const PropertyTexts texts = PropertyTextsOf(*level);
  SetDlgItemTextA(dialog, IDC_PROP_TITLE, texts.title);
  SetDlgItemTextA(dialog, IDC_PROP_PASSWORD, texts.password);
  SetDlgItemTextA(dialog, IDC_PROP_HINT, texts.hint);
  SetDlgItemTextA(dialog, IDC_PROP_TIME, texts.timeLimit);
  SetDlgItemTextA(dialog, IDC_PROP_CHIPS, texts.chipsRequired);
  char chips[16];
  snprintf(chips, sizeof chips, "%d", ChipsAvailable(*level));
  SetDlgItemTextA(dialog, IDC_PROP_CHIPS_AVAILABLE, chips);
  // A read-only set can still be looked at: Cancel and Help stay enabled.
  if (gSettings.READONLY != 0) {
    EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
    EnableWindow(GetDlgItem(dialog, IDC_PROP_NEW_PASSWORD), FALSE);
  }
  return TRUE;  // the title, the first control that takes the focus, gets it
}

// Changes only the field's text, so Cancel still drops the new password.
void OnNewPassword(HWND dialog) {
  char password[PASSWORD_SIZE];
  RandomPassword(password);
  SetDlgItemTextA(dialog, IDC_PROP_PASSWORD, password);
}

void OnOk(HWND dialog) {
  // Chips go in ahead of the time limit; all five arguments have the same type, so the compiler
  // would not notice a swap.
  const PropertyTexts texts = ReadPropertyTexts(
      FieldText(dialog, IDC_PROP_TITLE), FieldText(dialog, IDC_PROP_PASSWORD),
      FieldText(dialog, IDC_PROP_HINT), FieldText(dialog, IDC_PROP_CHIPS),
      FieldText(dialog, IDC_PROP_TIME));
  // Invalid input leaves the dialog open with the user's text in place.
  if (AcceptProperties(LevelOf(dialog), texts) != PROPERTIES_INVALID) EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK PropertiesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, reinterpret_cast<LevelMap*>(lParam));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: OnOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDHELP: ShowDialogHelp(dialog, kHelpTopic); return TRUE;
        case IDC_PROP_NEW_PASSWORD: OnNewPassword(dialog); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

}  // namespace

void UiEditLevelProperties(UiWindow owner, LevelMap* level) {
  RunDialog("PROPERTIES", PropertiesProc, reinterpret_cast<LPARAM>(level),
            static_cast<HWND>(owner));
}
