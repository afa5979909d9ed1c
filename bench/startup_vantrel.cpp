// Vantrel as installed, with the first-paint probe: the start-up benchmark's subject.
#include "app/application.h"

int main(int argc, char** argv) { return vantrel::RunApplication(argc, argv); }
