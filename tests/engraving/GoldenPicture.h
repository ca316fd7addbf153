#pragma once
// The compositor's headers go before Qt's, whose keyword macros (slots)
// would break them.
#include "tools/page-render/PageKit.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vl::test {

// Where a test writes a picture for people to look at: the build tree's
// screenshots/engraving.
inline std::string screenshotPath(const std::string& name) {
    QDir().mkpath(VELMORA_SCREENSHOT_DIR);
    return std::string(VELMORA_SCREENSHOT_DIR) + "/" + name;
}

// Compares a picture with a golden PNG under tests/engraving/golden, byte
// for byte; writes the golden instead with VELMORA_UPDATE_GOLDENS.
inline void expectGoldenPicture(const std::string& name, const QImage& image) {
    const std::string golden = std::string(VELMORA_ENGRAVING_GOLDEN_DIR) + "/" + name;
    if (std::getenv("VELMORA_UPDATE_GOLDENS")) image.save(QString::fromStdString(golden));
    const QImage expected = QImage(QString::fromStdString(golden)).convertToFormat(QImage::Format_BGR888);
    ASSERT_FALSE(expected.isNull()) << golden;
    EXPECT_TRUE(image == expected) << "the composed picture differs from " << golden;
}

} // namespace vl::test
