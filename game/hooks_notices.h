#pragma once
// The interface's listeners on the change notices, in their fixed order; installing again adds
// nothing.
void InstallNoticeListeners();
