#pragma once

#include <string>

class TMemoryForm;
class TModel;

// Writes the report the form holds, with the model's plan under the verdict, as the window's PDF
// export does, without a display: Qt runs on the offscreen platform unless QT_QPA_PLATFORM
// says otherwise. `designName` heads every page. Returns an empty string, or why the file could
// not be written.
std::string WritePdfReport(TMemoryForm& form, TModel& model, const std::string& designName,
                           const std::string& path);

// Writes the plan of the case that governs the pile check, fitted, as File > Export Plan does:
// SVG for a path ending in .svg, otherwise PNG (1600 x 1200 pixels). Qt runs as for the PDF.
// Returns an empty string, or why the file could not be written.
std::string WritePlan(TModel& model, const std::string& path);
