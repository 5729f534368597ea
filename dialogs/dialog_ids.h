/* Control ids of the level dialogs' templates, shared by the resource file and
   the dialog procedures. Plain defines only, so that the resource compiler can
   include this file too. */
#ifndef KERBMAZE_DIALOGS_DIALOG_IDS_H
#define KERBMAZE_DIALOGS_DIALOG_IDS_H

/* The number dialogs' field: an edit control, or a combo box when it offers choices. */
#define IDC_NUMBER_FIELD 100

/* The tile picker's drop-down list of names and the frame of its picture. */
#define IDC_PIECE_LIST 100
#define IDC_PIECE_PICTURE 101

#endif
