// Corvantis: a card trick. The run opens on the selection screen.
#include "screens/form1.h"

#include "runtime/application.h"

int main(int, char *argv[])
{
    return runtime::run<Form1>(argv[0]);
}
