/*
 * Builds the dialog layout that the framework's tests share and connects RecordingDialog's fields
 * and handlers to it. SampleTemplate places a list box, an edit with an up-down beside it, a push
 * button, a check box, a group of three radio buttons, and OK and Cancel. DoDataExchange binds the
 * edit, the check box and the radio group to the dialog's public fields. ProcessMessageMap sends
 * four kinds of message to handlers that write to the log, and passes every other message to the
 * base dialog.
 */
#include "TestDialogs.h"

namespace testing_support {

using namespace ui;

DialogTemplate SampleTemplate(int id) {
    DialogTemplate t;
    t.id = id;
    t.caption = "テスト";
    t.font = {"MS Shell Dlg", 8};
    t.cx = 200;
    t.cy = 150;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    // Only the first radio button has WS_GROUP, so the next two ids belong to the same group that
    // DdxRadio reads starting at kRadioFirstId.
    t.controls = {
        {kListId, WindowKind::ListBox, "", 6, 6, 100, 60, LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
        {kEditId, WindowKind::Edit, "", 110, 6, 40, 12, ES_RIGHT | WS_BORDER | WS_TABSTOP},
        {kUpDownId, WindowKind::UpDown, "", 150, 6, 11, 12, UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS},
        {kButtonId, WindowKind::PushButton, "押す", 110, 24, 40, 14, WS_TABSTOP},
        {kCheckId, WindowKind::CheckBox, "チェック", 110, 42, 60, 10, WS_TABSTOP},
        {kRadioFirstId, WindowKind::RadioButton, "一", 110, 56, 40, 10, WS_GROUP | WS_TABSTOP},
        {kRadioFirstId + 1, WindowKind::RadioButton, "二", 110, 68, 40, 10, 0},
        {kRadioFirstId + 2, WindowKind::RadioButton, "三", 110, 80, 40, 10, 0},
        {IDOK, WindowKind::DefPushButton, "OK", 40, 128, 50, 14, WS_TABSTOP},
        {IDCANCEL, WindowKind::PushButton, "キャンセル", 100, 128, 50, 14, WS_TABSTOP},
    };
    return t;
}

void RecordingDialog::DoDataExchange(DataExchange& dx) {
    DdxText(dx, kEditId, m_value);
    // This check runs after the edit's text has been exchanged into m_value, so it tests the value
    // just read. The range m_min..m_max defaults to 0..9999.
    DdvMinMaxInt(dx, m_value, m_min, m_max);
    DdxCheck(dx, kCheckId, m_check);
    DdxRadio(dx, kRadioFirstId, m_radio);
}

bool RecordingDialog::ProcessMessageMap(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // The map is static, so it is built once and every RecordingDialog uses the same one.
    static const MessageMap<RecordingDialog> map{
        MapMessage(kWorkerMessage, &RecordingDialog::OnWorker),
        MapCommand(kButtonId, &RecordingDialog::OnButton),
        MapNotify(LBN_DBLCLK, kListId, &RecordingDialog::OnListDoubleClick),
        MapTimer(&RecordingDialog::OnTimer),
    };
    // The dialog's own map is tried first. The base dialog sees a message only when no entry here
    // handles it.
    return map.Dispatch(*this, message, wParam, lParam, result) || Dialog::ProcessMessageMap(message, wParam, lParam, result);
}

}  // namespace testing_support
