// The scattering matrix as qelvar-cli render draws it through the QPainter surface: the pixels
// of known cells carry their colour of the scale, zero cells stay white, and the printed page
// and the vector formats are written too.

#include "core/view/MatrixPlot.h"
#include "support/TempDir.h"
#include "wimswriter/WimsWriter.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qelvar {
namespace {

using test::TempDir;

// `selfPos` is the 1-based place in `values` of scattering within the group itself. In the last
// row of the library below, position 2 of {0.2, 5} puts 5 at 3 -> 3 and 0.2 at 3 -> 2, counting
// groups from 0.
wimsd::Row MakeRow(float selfPos, std::vector<float> values) {
    wimsd::Row row;
    row.selfPos = selfPos;
    row.values = std::move(values);
    return row;
}

// Four groups; cells 0.001 to 10 barn, up-scatter in the last (thermal) group.
std::string WriteMatrixLibrary(const TempDir& dir) {
    wimsd::Library library;
    library.fast = 1;
    library.resonance = 1;
    library.thermal = 2;
    // Four groups need five bounds, listed from the highest energy down.
    library.bounds = {1e7f, 1e4f, 1.0f, 0.1f, 1e-5f};
    wimsd::Nuclide n = wimsd::MakeNuclide(1001, 0, {293.0f}, 1, 1, 2, 1);
    // The fast and resonance groups keep their rows on the nuclide itself, the two thermal groups
    // in its block.
    n.scatter = {MakeRow(1, {10, 0.1f, 0.001f}), MakeRow(1, {1, 0})};
    n.blocks[0].scatter = {MakeRow(1, {0.5f, 0.01f}), MakeRow(2, {0.2f, 5})};
    // The list takes a copy, so the rows must be filled in before this.
    library.nuclides = {n};
    const std::string path = dir.File("m.lib");
    wimsd::WriteFile(path, wimsd::LibraryText(library));
    // The id 1001 ties this entry to the nuclide above, and its last name is the one the render
    // commands ask for.
    wimsd::WriteFile(dir.File("m.lst"), wimsd::MaterialListText({{1001, "H1", "M", "H1-in-H2O"}}));
    return path;
}

// Returns the command's exit status. Each run overwrites err.txt, so a failure message must be
// read before the next call.
int Render(const TempDir& dir, const std::string& lib, const std::string& out,
           const std::string& extra = "") {
    const std::string command = "'" + std::string(QELVAR_CLI) + "' render --mode matrix -o '" +
                                out + "' " + extra + " --graph lib=" + lib +
                                ",nuclide=H1-in-H2O,type=Total 2>'" + dir.File("err.txt") + "'";
    const int raw = std::system(command.c_str());
    // system() gives a wait status, not the exit code itself; -1 stands for no normal exit and
    // cannot equal a real code, which lies in 0 to 255.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST(MatrixPicture, KnownCellsHaveTheirColours) {
    TempDir dir;
    const std::string lib = WriteMatrixLibrary(dir);
    const std::string png = dir.File("m.png");
    ASSERT_EQ(Render(dir, lib, png, "--size 1200x800"), 0)
        << test::ReadFileText(dir.File("err.txt"));
    QImage image(QString::fromStdString(png));
    // Stops here if the picture failed to load or has another size, since the pixel positions
    // below hold only for 1200 by 800.
    ASSERT_EQ(image.size(), QSize(1200, 800));
    // Must use the same size as the --size argument. The negative window height makes logical y
    // run upward.
    const Mapping mapping = ScreenPlotMapping(1200, 800, {kMatrixWindow, -kMatrixWindow}, {0, 0});
    struct Case {
        // The cases take in both ends of the scale, 10 and 0.001, and two kinds of blank: 1 -> 2
        // is a zero stored in its row, 3 -> 0 lies outside its row.
        int from, to;
        float value; // 0: blank
    } cases[] = {{0, 0, 10},    {0, 2, 0.001f}, {1, 1, 1}, {1, 2, 0},
                 {2, 3, 0.01f}, {3, 2, 0.2f},   {3, 0, 0}, {3, 3, 5}};
    for (const Case& c : cases) {
        // A cell spans from its own edge to that of the next index, out of 4 groups; their
        // midpoint keeps the sample away from the borders.
        const Point centre =
            mapping.LogicalToDevice({(MatrixColumnX(c.to, 4) + MatrixColumnX(c.to + 1, 4)) / 2,
                                     (MatrixRowY(c.from, 4) + MatrixRowY(c.from + 1, 4)) / 2});
        const QColor pixel = image.pixelColor(centre.x, centre.y);
        // The limits are the smallest and largest nonzero values in the library, so changing its
        // rows may mean changing these too.
        const ColorRef want = c.value > 0 ? MatrixColor(c.value, 0.001f, 10) : 0x00FFFFFF;
        EXPECT_EQ(pixel.red(), RedOf(want)) << c.from << " -> " << c.to;
        EXPECT_EQ(pixel.green(), GreenOf(want)) << c.from << " -> " << c.to;
        EXPECT_EQ(pixel.blue(), BlueOf(want)) << c.from << " -> " << c.to;
    }
}

TEST(MatrixPicture, PrintedPageAndVectorFormats) {
    TempDir dir;
    const std::string lib = WriteMatrixLibrary(dir);
    // Only the output name differs between the two runs, so its extension selects the format.
    for (const char* name : {"m.svg", "m.pdf"}) {
        ASSERT_EQ(Render(dir, lib, dir.File(name)), 0) << test::ReadFileText(dir.File("err.txt"));
        EXPECT_GT(test::ReadFileText(dir.File(name)).size(), 1000u) << name;
    }
    ASSERT_EQ(Render(dir, lib, dir.File("page.pdf"), "--print"), 0)
        << test::ReadFileText(dir.File("err.txt"));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(test::ReadFileText(dir.File("page.pdf")).rfind("%PDF", 0), 0u);
    // A graph without scattering rows: told, nothing written.
    const std::string command = "'" + std::string(QELVAR_CLI) + "' render --mode matrix -o '" +
                                dir.File("none.png") + "' --graph lib=" + lib +
                                ",nuclide=H1-in-H2O,type=Absorption 2>'" + dir.File("err.txt") +
                                "'";
    // Built by hand because Render always asks for type Total, which has scattering rows here.
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
    EXPECT_NE(test::ReadFileText(dir.File("err.txt")).find("no graph in use has scattering rows"),
              std::string::npos);
}

} // namespace qelvar
