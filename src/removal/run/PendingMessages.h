#pragma once
// All pending window messages processed now, when the window layer has a pump.
void ProcessPendingMessages();
