#include <cstdio>

// The window is not built yet: say so and leave without an error.
int main()
{
    std::puts(
        "Orvane: the main window is not built yet; run 'make test' to check the engineering core.");
    return 0;
}
