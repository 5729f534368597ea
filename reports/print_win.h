// The File menu's Print command: one page per level of a chosen range, with a
// modeless progress dialog that can cancel the job.
#pragma once

// Shows the print dialog with the shown level as the page range and prints
// the range (every level for all pages): the map through the map view's cell
// drawing, the heading and the seven lines. A cancel in either dialog, a
// printer without stretched transfers, and a failed document or page call
// each end the job with its message, the document aborted. Does nothing with
// an empty set or while a job is already running.
void PrintCommand();
