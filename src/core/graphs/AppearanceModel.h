#pragma once
// The appearance dialog without its window: colours, symbol flags, symbol frequency, line
// widths and background gray, and when the plot behind the dialog takes them over. The
// object lives as long as the view; its symbol flags, frequency and widths are its own between
// openings, while colours and gray come from the view at every opening.

#include "core/model/GraphRecord.h"

#include <array>
#include <optional>
#include <string>

namespace qelvar {

class GraphSet;
class Messages;
struct ViewState;

// Sent to the view while the dialog is open; the view takes the dialog's members over and
// repaints (ApplyAppearance below, then a repaint).
class AppearanceView {
public:
    virtual ~AppearanceView() = default;
    virtual void SendApplyAppearance() = 0;
};

// "<library> , <nuclide> , <type>" and the resonance point or ",<temperature>".
std::string DescribeGraph(const GraphSet& graphs, int slot);

class AppearanceModel {
public:
    explicit AppearanceModel(AppearanceView& view);

    std::array<ColorRef, kMaxGraphs> m_crGraph{};
    std::array<std::string, kMaxGraphs> m_strGraph;
    int m_nGraphs = 0;
    int m_nGray = 0;
    int m_nScreenLineWidth = 2;
    int m_nPrintLineWidth = 3;
    std::array<bool, kMaxGraphs> m_bSymbols{};
    int m_nSymbolStep = 0;
    std::string m_strSymbolStep; // the "Frequency" field as typed

    // The opening: the members into the controls.
    void OnInitDialog();
    // Rows of graphs beyond the count are hidden; graph 1's row always shows.
    bool RowShown(int slot) const { return slot == 0 || slot < m_nGraphs; }
    // "Change" of graph slot `slot`: the chooser's colour when it ended with OK. Returns
    // whether the swatches need repainting.
    bool OnChangeColor(int slot, std::optional<ColorRef> chosen);
    void OnSymbolClicked(int slot);
    void OnScreenWidth(int width);
    void OnPrintWidth(int width);
    // Which printer radio is checked: 2, 4 or 6, or none for any other width.
    bool PrintWidthChecked(int width) const { return m_nPrintLineWidth == width; }
    // The thumb was released after a drag at `position` (0 to 255).
    void OnSliderReleased(int position);
    // Takes "Frequency"; false after telling the user (the dialog stays open).
    bool OnOk(Messages& messages);

private:
    AppearanceView& m_view;
};

// The view's side: OnGraphsColor's preparation of the dialog from the view, OnApplyAppearance
// (without its repaint), and what OK hands over.
void PrepareAppearance(AppearanceModel& dialog, const GraphSet& graphs, const ViewState& view);
void ApplyAppearance(const AppearanceModel& dialog, GraphSet& graphs, ViewState& view);
void ApplyAppearanceOk(const AppearanceModel& dialog, GraphSet& graphs, ViewState& view);

} // namespace qelvar
