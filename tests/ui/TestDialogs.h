/*
 * Declares the control ids, the worker message id, the sample template and RecordingDialog. A test
 * opens the dialog from the template, sends it messages, and then compares m_log, which gets one
 * line for each handled message. The public fields hold the values that data exchange moves to and
 * from the controls.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/DataExchange.h"
#include "ui/Dialog.h"
#include "ui/MessageMap.h"
#include "ui/Messages.h"

namespace testing_support {

inline constexpr int kListId = 1000;
inline constexpr int kEditId = 1001;
inline constexpr int kButtonId = 1002;
inline constexpr int kCheckId = 1003;
inline constexpr int kRadioFirstId = 1004;  // three radio buttons 1004..1006
inline constexpr int kUpDownId = 1013;
inline constexpr ui::UINT kWorkerMessage = 0x2400;

// A dialog with one control of each kind, used across the framework's tests.
ui::DialogTemplate SampleTemplate(int id = 500);

// Records what reached it: commands, timer ticks, the worker's message.
class RecordingDialog : public ui::Dialog {
public:
    // templateId becomes the template's id. Both defaults are 500, so they agree with
    // SampleTemplate's default.
    explicit RecordingDialog(ui::Window* parent = nullptr, int templateId = 500)
        : ui::Dialog(SampleTemplate(templateId), parent) {}

    int m_value = 0;
    int m_check = 0;
    int m_radio = 0;
    int m_min = 0;
    // With the default bounds, any value from 0 to 9999 passes validation.
    int m_max = 9999;
    std::vector<std::string> m_log;

    void DoDataExchange(ui::DataExchange& dx) override;

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override;

private:
    void OnButton() { m_log.push_back("button"); }
    void OnListDoubleClick() { m_log.push_back("dblclk"); }
    void OnTimer(ui::UINT_PTR id) { m_log.push_back("timer " + std::to_string(id)); }
    // The message's result is twice wParam. For example, wParam 2 logs "worker 2" and returns 4.
    ui::LRESULT OnWorker(ui::WPARAM wParam, ui::LPARAM) {
        m_log.push_back("worker " + std::to_string(wParam));
        return static_cast<ui::LRESULT>(wParam) * 2;
    }
};

}  // namespace testing_support
