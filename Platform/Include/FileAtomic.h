#pragma once
// Atomic file replacement: the data written goes to a temporary file in the
// target's folder, which replaces the target only when the write is complete.
// A reader of the target sees either the old contents or the new, never a mix.

#include <cstdio>

// Opens a temporary file beside `path` for writing; nullptr (errno set) on failure.
FILE* fopenAtomic(const char* path, const char* mode);

// Flushes, syncs and renames the temporary file over its target.
// Returns 0 on success; on any failure the temporary file is removed, the
// target is left as it was, and EOF is returned.
int fcloseAtomic(FILE* file);

// Closes and removes the temporary file; the target is left as it was.
void fabandonAtomic(FILE* file);

// Replaces `target` with `written`, a complete file already closed by its writer in the
// target's folder (another writer, such as a sound recorder, made it): syncs it, renames
// it over the target and syncs the folder. Returns 0 on success; on any failure
// `written` is removed, the target is left as it was, and EOF is returned (errno set).
int freplaceAtomic(const char* written, const char* target);

// Removes the temporary files of `path` that a write cut short left behind (a killed
// process never removes its own), except those this process is still writing. Returns
// how many were removed.
int fremoveAtomicLeftovers(const char* path);
