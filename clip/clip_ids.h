/* Control ids of the "SelectClip" dialog, shared by its template and its
   procedure. Plain defines only, so that the resource compiler can include
   this file too. */
#ifndef KERBMAZE_CLIP_CLIP_IDS_H
#define KERBMAZE_CLIP_CLIP_IDS_H

#define IDC_CLIP_LIST 100
#define IDC_CLIP_SELECT_ALL 101
#define IDC_CLIP_UNSELECT_ALL 102

#endif
