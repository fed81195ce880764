/*
 * Implements the two routing tables declared with them. modalStepFor maps an input's kind and
 * place to keep, pass uncommitted or commit first. moduleEditRouteFor tells the module edit panel
 * whether its buttons see an event first and what the panel does with it.
 */
#include "playscreens/modal_rules.h"

ModalStep modalStepFor(const InputRecord& in, bool overPopup, bool pressBeganOverPopup, bool armsBarButton) {
  switch (in.kind) {
    case InputKind::press:
      // A press off the pop-up commits first, except a left press arming a bar button.
      return overPopup || (armsBarButton && in.button == inputLeftButton) ? ModalStep::keep : ModalStep::commitFirst;
    case InputKind::release:
      // The release of a left press begun on the pop-up is kept even off it, since it ends the
      // pop-up's own drag.
      if (in.button == inputLeftButton && pressBeganOverPopup) return ModalStep::keep;
      return overPopup ? ModalStep::keep : ModalStep::commitFirst;
    // A repeat commits first even over the pop-up.
    case InputKind::repeat:
      return ModalStep::commitFirst;
    case InputKind::keyDown:
    case InputKind::keyUp:
    case InputKind::text:
      return ModalStep::keep;
    case InputKind::motion:
    case InputKind::wheel:
    case InputKind::none:
      return ModalStep::passUncommitted;
  }
  return ModalStep::passUncommitted;
}

PanelRoute moduleEditRouteFor(const InputRecord& in, bool overPanel, bool sliderRepeat) {
  // A slider-arrow repeat is settled before the event's kind is looked at.
  if (sliderRepeat) return {false, PanelAction::nothing};
  switch (in.kind) {
    case InputKind::keyDown:
      // Keys a text field keeps skip the buttons; only the erasing ones erase.
      if (textFieldKeepsKey(in)) return {false, erasesTypedText(in) ? PanelAction::erase : PanelAction::nothing};
      if (in.scancode == scancodeReturn || in.scancode == scancodeKeypadEnter) return {true, PanelAction::commit};
      if (in.scancode == scancodeEscape) return {true, PanelAction::revert};
      return {true, PanelAction::nothing};
    case InputKind::text:
      return {false, PanelAction::type};
    case InputKind::press:
      if (in.button == inputLeftButton && overPanel) return {true, PanelAction::pressPanel};
      return {true, PanelAction::pastPanel};
    default:
      return {true, PanelAction::pastPanel};
  }
}
