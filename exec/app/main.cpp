// The sample program: one window that loads and runs Local SQL scripts.
#include "exec/app/LocalSqlForm.h"

int main(int argc, char* argv[]) {
  TApplication app(argc, argv);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
  return 0;
}
