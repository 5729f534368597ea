// Vidlark's own 'mrle' video compressor, installed for this process only, so
// that the AVI library's compressed stream writes exact run-length frames.
#pragma once

// Installs the compressor as the 'vidc' 'mrle' handler of this process; the
// compressed streams made afterwards use it. Returns false when the system
// refuses, and the system's own 'mrle' codec then stays in use.
bool InstallRle8Compressor();

// Removes what InstallRle8Compressor installed; harmless when it failed.
void RemoveRle8Compressor();
