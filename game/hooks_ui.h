#pragma once
// The interface's side of the hooks the world and the frame call: it fills them in. GameInstall
// and the test fixtures call it; calling it again changes nothing.
void InstallUiHooks();
