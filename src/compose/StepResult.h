#pragma once

namespace compose {

// What one processing step of an apply (shrink, fit one side, scroll whole) did.
enum class StepResult {
    // The image does not exceed the desktop the way the step needs: nothing was done and the
    // apply goes on to the next step.
    NotNeeded,
    // The step ended the apply: the image was shown in the step's form, or the user was told why
    // it could not be.
    Finished,
    // Fitting one side only: the image exceeded the desktop in one direction and now scrolls
    // along it as it is, so scrolling it whole would show nothing new.
    FinishedScrollingWhole,
};

}  // namespace compose
