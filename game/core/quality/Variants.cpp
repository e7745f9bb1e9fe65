/*
 * Each pattern joins an eight-base sequence and its reverse complement with '|', so one search
 * covers both strands: agggtaaa reversed and complemented is tttaccct.
 */
#include "game/core/quality/Variants.h"

namespace Game::GlobalComponent {

std::array<std::string, 9> Variants::variantsCopy() {
    return {"agggtaaa|tttaccct",         "[cgt]gggtaaa|tttaccc[acg]", "a[act]ggtaaa|tttacc[agt]t",
            "ag[act]gtaaa|tttac[agt]ct", "agg[act]taaa|ttta[agt]cct", "aggg[acg]aaa|ttt[cgt]ccct",
            "agggt[cgt]aa|tt[acg]accct", "agggta[cgt]a|t[acg]taccct", "agggtaa[cgt]|[acg]ttaccct"};
}

}  // namespace Game::GlobalComponent
