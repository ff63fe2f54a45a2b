#pragma once

#include <istream>
#include <stdexcept>
#include <string>

#include "document/design.h"

// A design file that cannot be read, understood or written. The message names the file, the
// place (line and column, or the key path) and what is wrong:
// `design.orvane:12:5: unknown key "pileCapWidht"`.
class TDesignFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Design files are JSON: { "format": "orvane-design", "version": 1, "project": { "project",
// "structure", "designer", "checker", "notes" }, "inputs": {...}, "symmetricAboutXX": true,
// "pileLayout": [[...]], "loads": { "factored": [[...]], "reducedEQ": [...], "plastic": [...] } }.
// Version 2 adds "pileSource": "rows" (the default) or "coordinates", and "piles": [[x, y, dx,
// dy], ...], where dx and dy may be empty or left out; a design that has neither the coordinates
// as its source nor any coordinate row is written as version 1, without those keys. Both
// versions are read.
// "units": "SI" or "US" names the system the numbers are written in; a file without it is SI,
// and a design that never named its system (read from such a file, not switched) writes none.
// Every key is optional; a missing input keeps the default text of the file's system, a
// missing project text is empty. Values and cells are strings or numbers, in the input units
// of the system (mm, MPa, kN/m^3, mm^2, kN, kN m; or in, ft for the layout and the pile
// coordinates, ksi, pcf, in^2, kip, kip ft); the project texts are strings only. A design
// whose project texts are all empty writes no "project" object.

// Reads the design in `text`; `name` names the file in messages. Numbers, written with a point
// in the file, come back with the user's `decimalSeparator`. Throws TDesignFileError.
TDesign ParseDesign(const std::string& text, const std::string& name, char decimalSeparator = '.');
// The file's text: every key, texts as strings, in a fixed order, so that saving an opened
// file gives the same bytes.
std::string DesignText(const TDesign& design, char decimalSeparator = '.');

// Reads and parses the file at `path`. Throws TDesignFileError.
TDesign ReadDesignFile(const std::string& path, char decimalSeparator = '.');
// Reads a design from a stream (standard input, say); refuses more than 16 MiB.
TDesign ReadDesign(std::istream& in, const std::string& name, char decimalSeparator = '.');
// Writes the file at `path` by SaveFileWhole (savefile.h), as the window saves: a failed save
// leaves the old file whole. Throws TDesignFileError: `path: cannot write: the disk is full`.
void WriteDesignFile(const std::string& path, const TDesign& design, char decimalSeparator = '.');
