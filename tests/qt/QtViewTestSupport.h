#pragma once

// What the Qt view tests share: a QtView with its runtime on the steady clock, a user that acts
// from Qt timers while DoModal runs the loop, a watchdog that turns a hang into a failure, and
// the dialog font measured without the view's code.
#include <gtest/gtest.h>

#include <QFont>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtView.h"
#include "ui/Dialog.h"
#include "ui/DialogTemplate.h"
#include "ui/Messages.h"
#include "ui/Runtime.h"

namespace qtviewtest {

// What the user does while DoModal runs the loop: `step` runs every few milliseconds until it
// returns true.
class User {
public:
    explicit User(std::function<bool()> step, int intervalMs = 10) : m_step(std::move(step)) {
        m_timer.setInterval(intervalMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_step()) m_timer.stop();
        });
        m_timer.start();
    }

private:
    std::function<bool()> m_step;
    QTimer m_timer;
};

// Turns a hang into a failure: after the limit it records the failure and calls `rescue`
// (again every half second) to end what is still open.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> rescue, int limitMs = 5000) : m_rescue(std::move(rescue)) {
        m_timer.setSingleShot(false);
        m_timer.setInterval(limitMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_fired = true;
            m_timer.setInterval(500);
            m_rescue();
        });
        m_timer.start();
    }
    bool Fired() const { return m_fired; }

private:
    std::function<void()> m_rescue;
    QTimer m_timer;
    bool m_fired = false;
};

QWidget* FindWindow(const QString& title);
QPushButton* FindButton(QWidget* window, const QString& text);

// The dialog font, chosen and measured here without the view's code.
QFont JapaneseFont(int points);

// Dialog units of a font, rounded to the nearest pixel.
struct Units {
    int x;
    int y;
    explicit Units(const QFont& font);
    int Px(int dlu) const;
    int Py(int dlu) const;
    QRect Rect(int dx, int dy, int dcx, int dcy) const;
};

constexpr ui::UINT kDialogStyle = ui::WS_POPUP | ui::WS_CAPTION | ui::WS_SYSMENU | ui::DS_MODALFRAME | ui::WS_VISIBLE;

// The interval dialog's layout.
ui::DialogTemplate TimerTemplate();
ui::DialogTemplate SimpleTemplate(const std::string& caption, std::vector<ui::ControlTemplate> controls = {});

// A dialog whose message map the tests fill with lambdas; a handler that answers nothing
// leaves the message to the dialog.
class ScriptedDialog : public ui::Dialog {
public:
    using Handler = std::function<std::optional<ui::LRESULT>(ui::WPARAM, ui::LPARAM)>;
    using ui::Dialog::Dialog;

    void On(ui::UINT message, Handler handler) { m_handlers.push_back({message, std::move(handler)}); }
    std::function<void()> onInit;

    bool OnInitDialog() override {
        ui::Dialog::OnInitDialog();
        if (onInit) onInit();
        return true;
    }

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override {
        for (auto& [id, handler] : m_handlers) {
            if (id != message) continue;
            if (std::optional<ui::LRESULT> answer = handler(wParam, lParam)) {
                result = *answer;
                return true;
            }
        }
        return ui::Dialog::ProcessMessageMap(message, wParam, lParam, result);
    }

private:
    std::vector<std::pair<ui::UINT, Handler>> m_handlers;
};

// The CPU time the calling thread has used.
double ThreadCpuSeconds();

class QtViewTest : public ::testing::Test {
protected:
    ui::SteadyClock clock;
    qtview::QtView view;
    ui::Runtime runtime{clock, view};
};

}  // namespace qtviewtest
