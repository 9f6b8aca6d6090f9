#include "page/EngineSwitches.h"

#include <QByteArray>
#include <QtGlobal>
#include <initializer_list>

namespace page {

namespace {

constexpr char kSwitchesVariable[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The engine splits the variable at blanks, except inside double quotes.
void AppendEngineSwitches(std::initializer_list<const char*> switches) {
    QByteArray line = qgetenv(kSwitchesVariable);
    for (const char* engineSwitch : switches) {
        if (!line.isEmpty()) line += ' ';
        line += engineSwitch;
    }
    qputenv(kSwitchesVariable, line);
}

}  // namespace

void ChooseSoftwareRendering() {
    AppendEngineSwitches({"--disable-gpu"});
    // The engine then composes its frames in memory and Qt Quick copies them out without a GL
    // context, far cheaper than OpenGL emulated on the processor (measured: about half the
    // processor time).
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        qputenv("QT_QUICK_BACKEND", "software");
    }
}

void KeepPagesOffTheNetwork() {
    AppendEngineSwitches({
        "--force-webrtc-ip-handling-policy=disable_non_proxied_udp",
        "--host-resolver-rules=\"MAP * ~NOTFOUND\"",
        "--disable-features=WebRtcHideLocalIpsWithMdns",
    });
}

}  // namespace page
