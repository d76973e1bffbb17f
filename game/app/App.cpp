#include "app/App.h"

namespace zorvik {

int RunApp(int, char**) { return 0; }

}  // namespace zorvik
