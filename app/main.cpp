#include "app/mainwin.h"

int main(int argc, char** argv)
{
    TMainApp app(argc, argv);
    return app.Run();
}
