#pragma once

#include "settings/Settings.h"
#include "ui/PropertySheet.h"

// Page "配置方法" of the options sheet: centred or tiled, the area rule (centre a tiled image
// that covers CancelRate percent or more of the desktop) and the processing of images larger
// than the desktop. Its rules: the area rule is only offered for tiling, the processing
// methods only when processing is on, and the last checked method cannot be cleared. Bound to
// the sheet's copy of the settings: Style, CancelOrder, CancelRate, DoConvert, FitToLarger,
// FitToSmaller, AutoScroll.
class CPage2 : public ui::PropertyPage {
public:
    explicit CPage2(settings::Settings& settings);

    void DoDataExchange(ui::DataExchange& dx) override;
    bool OnInitDialog() override;

    void OnCentre();
    void OnTile();
    void OnDoConvert();
    void OnFitToLarger();
    void OnFitToSmaller();
    void OnAutoScroll();

protected:
    bool ProcessMessageMap(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam, ui::LRESULT& result) override;

private:
    void EnableMethods();
    void EnableAreaRule(bool enable);
    // Checks `clicked` again when it was the last processing method checked.
    void KeepOneMethod(int clicked, int other1, int other2);

    settings::Settings& m_settings;
};
