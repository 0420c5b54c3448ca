// The two application services that the system reaches through replaceable hooks: the modal
// message box and the processing of pending window messages. The forms layer installs its
// Qt versions; headless code and tests install their own, so nothing ever blocks.
#pragma once

#include <functional>
#include <string>

using TShowMessageHook = std::function<void(const std::string& text)>;
using TProcessMessagesHook = std::function<void()>;

// Shows text modally through the hook (default: writes it to standard error).
void ShowMessage(const std::string& text);
// Processes pending messages through the hook (default: nothing).
void ProcessMessages();

// Each setter returns the hook it replaced; an empty function restores the default.
TShowMessageHook SetShowMessageHook(TShowMessageHook hook);
TProcessMessagesHook SetProcessMessagesHook(TProcessMessagesHook hook);
