#pragma once
#include <cstdint>

namespace vl {
class ScoreDocument;
}

namespace vl::test {

// The bars of the four-page fixture: with the default page, page view lays
// them out on exactly four pages.
inline constexpr int32_t kFourPageBars = 64;

// Fills a new window's default document with the score of the four-page
// fixture (fixtures/four-pages.vl2): kFourPageBars bars of two staves, a
// rising and falling line of quarter notes above and half notes below, so
// that every printed page carries notes, not only staff lines.
void FillFourPageScore(ScoreDocument& document);

} // namespace vl::test
