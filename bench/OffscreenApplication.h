#pragma once
// The application a benchmark that paints or builds widgets needs: made on
// first use on the offscreen platform and kept to the end of the program.
// App is QGuiApplication or QApplication.

#include <QByteArray>

template <typename App> App& OffscreenApplication(const char* name) {
    // Qt keeps references to both for the application's lifetime.
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(name), nullptr};
    static App* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new App(argc, argv);
    }();
    return *app;
}
