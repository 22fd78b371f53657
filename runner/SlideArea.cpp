/*
 * Publishes the press state that the runner's steering reads through the static Instance.
 */
#include "runner/SlideArea.h"

namespace wr {

void SlideArea::onCreate() { Instance = ref<SlideArea>(); }

void SlideArea::onPointerDown(const PointerEvent&) { Tapped = true; }

void SlideArea::onPointerUp(const PointerEvent&) { Tapped = false; }

} // namespace wr
