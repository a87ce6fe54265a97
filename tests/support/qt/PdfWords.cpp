#include "support/qt/PdfWords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <set>
#include <sstream>

namespace qelvar::test {

PdfPage ReadPdfPage(const std::string& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-l"), QStringLiteral("1"), QString::fromStdString(pdf),
                   QStringLiteral("-")});
    process.waitForFinished(30000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    PdfPage page;
    static const QRegularExpression size(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    const QRegularExpressionMatch m = size.match(html);
    if (m.hasMatch()) {
        page.width = m.captured(1).toDouble();
        page.height = m.captured(2).toDouble();
    }
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch w = it.next();
        page.words.push_back({w.captured(5).toStdString(), w.captured(1).toDouble(),
                              w.captured(2).toDouble(), w.captured(3).toDouble(),
                              w.captured(4).toDouble()});
    }
    return page;
}

namespace {

std::string Describe(const PdfWord& w) {
    char box[96];
    std::snprintf(box, sizeof box, " (%.1f,%.1f)-(%.1f,%.1f)", w.xMin, w.yMin, w.xMax, w.yMax);
    return "\"" + w.text + "\"" + box;
}

// pdftotext writes &, < and > as entities.
std::string Unescaped(std::string text) {
    for (const auto& [entity, plain] :
         {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}}) {
        for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
            text.replace(at, entity.size(), plain);
    }
    return text;
}

} // namespace

std::vector<std::string> PageFaults(const PdfPage& page, const std::vector<std::string>& drawn) {
    std::set<std::string> vocabulary;
    for (const std::string& text : drawn) {
        std::istringstream in(text);
        for (std::string word; in >> word;)
            vocabulary.insert(word);
    }
    // Boxes that share less than this (points, both ways) only touch: the boxes are the
    // font's whole line height, and the rows of the legend stand one line apart.
    constexpr double kTouch = 0.75;
    std::vector<std::string> faults;
    for (size_t i = 0; i < page.words.size(); ++i) {
        const PdfWord& a = page.words[i];
        if (a.xMin < 0 || a.yMin < 0 || a.xMax > page.width || a.yMax > page.height)
            faults.push_back("off the page: " + Describe(a));
        if (!vocabulary.count(Unescaped(a.text)))
            faults.push_back("not a drawn word: " + Describe(a));
        for (size_t j = i + 1; j < page.words.size(); ++j) {
            const PdfWord& b = page.words[j];
            const double across = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
            const double down = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (across > kTouch && down > kTouch)
                faults.push_back("overlap: " + Describe(a) + " and " + Describe(b));
        }
    }
    return faults;
}

} // namespace qelvar::test
