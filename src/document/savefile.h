#pragma once

#include <string>

// Saves `bytes` as the file at `path`, whole or not at all, the one way every save of Orvane
// goes (designs, the text report): written to a temporary file of a short name of its own in
// the same folder, flushed to the disk (fsync) and renamed over the file, so that a failed or
// interrupted save leaves the previous file whole. An existing file keeps its permissions; a
// symbolic link keeps pointing where it did and its target is replaced; a file without any
// write permission is read-only and is not replaced. Names up to the system's longest (255
// bytes) save, as the temporary name does not grow from the file's own.
// Returns an empty string, or why the file could not be written: "the disk is full", "the file
// is read-only", or the system's own words ("No such file or directory").
std::string SaveFileWhole(const std::string& path, const std::string& bytes);

// The words for a failed write's errno: a full disk and an exceeded quota are said plainly.
std::string WriteFailureReason(int error);
