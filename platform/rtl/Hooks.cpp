// The replaceable message-box and message-processing hooks. An empty hook means the default:
// the text goes to standard error, and pending messages are not processed.
#include "platform/rtl/Hooks.h"

#include <cstdio>
#include <utility>

namespace {

TShowMessageHook& ShowMessageHook() {
  static TShowMessageHook hook;
  return hook;
}

TProcessMessagesHook& ProcessMessagesHook() {
  static TProcessMessagesHook hook;
  return hook;
}

}  // namespace

void ShowMessage(const std::string& text) {
  if (const TShowMessageHook& hook = ShowMessageHook()) {
    hook(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

void ProcessMessages() {
  if (const TProcessMessagesHook& hook = ProcessMessagesHook()) hook();
}

TShowMessageHook SetShowMessageHook(TShowMessageHook hook) {
  return std::exchange(ShowMessageHook(), std::move(hook));
}

TProcessMessagesHook SetProcessMessagesHook(TProcessMessagesHook hook) {
  return std::exchange(ProcessMessagesHook(), std::move(hook));
}
