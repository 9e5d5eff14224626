// The Longshot client.
#include "app/App.h"

int main(int argc, char** argv) {
    return longshot::RunApp(argc, argv);
}
