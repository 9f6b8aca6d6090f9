#include "page/TimerBatching.h"

#include <QString>

namespace page {

namespace {

// %1 is the frame period in milliseconds. Timers of the page get ids far above the engine's
// own, so clearTimeout can tell them apart. The page's clock (`pageNow`) moves to each
// callback's due time while it runs, so a timer set inside a callback falls due relative to
// that callback's time, not to when the batch happens to run.
constexpr char kScript[] = R"JS(
(function () {
  const framePeriod = %1;
  const engineSetTimeout = window.setTimeout.bind(window);
  const engineClearTimeout = window.clearTimeout.bind(window);
  const waiting = new Map();
  let nextId = 1 << 30;
  let pageNow = -1;
  let batch = 0;

  function runBatch() {
    batch = 0;
    const until = performance.now();
    for (;;) {
      let first = null;
      for (const timer of waiting.values()) {
        if (timer.due <= until && (first === null || timer.due < first.due ||
                                   (timer.due === first.due && timer.id < first.id))) {
          first = timer;
        }
      }
      if (first === null) break;
      waiting.delete(first.id);
      pageNow = first.due;
      try {
        first.run();
      } catch (error) {
        console.error(error);
      }
    }
    pageNow = -1;
    planBatch();
  }

  function planBatch() {
    if (batch !== 0 || waiting.size === 0) return;
    let due = Infinity;
    for (const timer of waiting.values()) due = Math.min(due, timer.due);
    batch = engineSetTimeout(runBatch, Math.max(framePeriod, due - performance.now()));
  }

  window.setTimeout = function (handler, delay, ...args) {
    // Inside a batch, as in browsers for nested timers, at least 4 ms: a chain of 0 ms
    // timers then moves the page's clock on and the batch comes to its end.
    const wait = Math.max(pageNow >= 0 ? 4 : 0, Number(delay) || 0);
    if (wait >= framePeriod) return engineSetTimeout(handler, delay, ...args);
    const run = typeof handler === 'function' ? () => handler.apply(window, args)
                                              : () => (0, eval)(String(handler));
    const id = nextId++;
    const now = pageNow >= 0 ? pageNow : performance.now();
    waiting.set(id, {id: id, due: now + wait, run: run});
    planBatch();
    return id;
  };

  window.clearTimeout = function (id) {
    if (!waiting.delete(id)) engineClearTimeout(id);
  };
})();
)JS";

}  // namespace

QWebEngineScript TimerBatchingScript(int framePeriodMs) {
    QWebEngineScript script;
    script.setName(QStringLiteral("tavolin-timer-batching"));
    script.setSourceCode(QString::fromUtf8(kScript).arg(framePeriodMs));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(true);
    return script;
}

}  // namespace page
