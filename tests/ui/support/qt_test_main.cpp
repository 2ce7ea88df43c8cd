// The main of the widget tests: GoogleTest first, then a QApplication on the offscreen platform
// unless the environment names another.
#include <QApplication>
#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler passOn = nullptr;

// The offscreen platform says these on every show() and raise(); everything else is passed on.
void dropPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QStringLiteral("does not support propagateSizeHints()")) &&
        !text.contains(QStringLiteral("does not support raise()"))) {
        passOn(type, context, text);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    passOn = qInstallMessageHandler(dropPlatformNotices);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
