#include "wims/RitTables.h"

namespace qelvar {

ScanResult ApplyRitTables(ScanCursor&, int, int, int, GraphRecord&, const RitRecord&, int, int,
                          int, std::string&) {
    return ScanResult::kOk; // the table interpolation arrives with the resonance table work
}

} // namespace qelvar
