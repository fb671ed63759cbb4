#include "gui/shell/program.h"
#include "core/util/heap.h"

int main(int argc, char* argv[]) {
    quindle::KeepFreedMemoryForReuse();
    return quindle::gui::RunProgram(argc, argv);
}
