// The test program's one application object (Qt allows one), with the message box and
// the open dialog replaced so that nothing blocks.
#pragma once

#include <string>
#include <vector>

// Messages shown through the ShowMessage hook since the last Reset.
std::vector<std::string>& ShownMessages();
// The file the open dialog "chooses" next; empty means the user cancels.
void SetNextDialogFile(const std::string& fileName);
// Runs the Qt event loop once, as the idle loop would.
void PumpEvents();
