/*
 * Yields through a namespace alias and a using-directive, beside yields of other scopes.
 */
namespace tt = std::this_thread;
using namespace std::this_thread;
void Spin() {
  yield();
  tt::yield();
  co.yield();
  other::yield();
}
