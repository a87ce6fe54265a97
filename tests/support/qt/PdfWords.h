// Test helpers that need Qt: kept out of tests/support, whose files the Qt-free core tests
// take in whole.
#pragma once
// A PDF page as a reader sees its text: the words pdftotext -bbox finds, with their boxes in
// points from the page's top left corner, and the faults a reader would call unreadable.

#include <string>
#include <vector>

namespace qelvar::test {

struct PdfWord {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
    double width = 0; // points
    double height = 0;
    std::vector<PdfWord> words;
};

// The first page of the file; no words when pdftotext cannot read it.
PdfPage ReadPdfPage(const std::string& pdf);

// The faults of the page, one line each: two words whose boxes overlap, a word not wholly on
// the page, and a word that is no word of any text drawn (`drawn`: labels and titles as the
// plot drew them), which is what labels that touch read as ("300400500"). Empty when the
// page reads well.
std::vector<std::string> PageFaults(const PdfPage& page, const std::vector<std::string>& drawn);

} // namespace qelvar::test
