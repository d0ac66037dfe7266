// Main of the widget tests: one QApplication on the offscreen platform,
// made after test discovery has run, drawing with the fonts of
// support/fonts.conf only, so pictures and text widths do not change with
// the fonts a machine has besides those the tests need.
#include <QApplication>
#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("FONTCONFIG_FILE", QUENDA_TEST_FONTS_CONF);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
