#pragma once
// The program's start and shut-down: the unit initialisations, the program's implementations of the
// services, the program block (data module, main window, splash, event loop) and the shut-down order.
#include <functional>
#include <memory>
#include <vector>

class QString;

namespace platform {
struct UnreadableSettingsFile;
}

namespace shell {
class TFastriMainForm;
}

namespace app {

// Masks every floating-point exception of the processor; true when all are masked afterwards.
bool MaskFloatingPointExceptions();
// The grab and grabbing cursors (ids 1 and 2), drawn by the program.
void InstallGrabCursors();
// The GL viewers resolve cursor ids through the kit's cursor table (ViewerCursors.cpp).
void InstallViewerCursorResolver();
// The update client hook ("-started", "-closed").
void RunUpdateClientHook(const QString& aArgument);

// The unit initialisations in link order (needs the application object).
void InitializeUnits();
// Their finalisations, in reverse order.
void FinalizeUnits();
// What no lower folder chooses: the position document's types, the Qt dialog service, the project-file
// format, dmZRB over the real catalog lists, the page registrations.
void InstallProgramServices();

// A write beyond the process's file-size limit (ulimit -f) fails with EFBIG, as a full disk does, instead of
// ending the program with SIGXFSZ.
void IgnoreFileSizeLimitSignal();

// The main window over the settings scopes as the start opened them (SettingsStore::openScopes). A scope
// file that reads but holds a value of another kind than the window's start asks for is taken as missing as
// well (added to aUnreadable), and the window made again.
std::unique_ptr<shell::TFastriMainForm>
CreateMainWindowOverSettings(std::vector<platform::UnreadableSettingsFile>& aUnreadable);

// The program block after the application object exists; returns the event loop's exit code.
int RunProgramBlock();

// main(): the file-size signal ignored, PrepareGLApplication, the application object, the program block.
int RunProgram(int argc, char** argv);

} // namespace app
