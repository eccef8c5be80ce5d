// Compiled by clang alone (CTest test tk_record_order_clang): the records of order.proto hold
// lists and maps of records defined further down their schema file, which only compiles when
// the generator defines every element type before its holder.
#include "proto/tkctl/testdata/order.rec.h"

int main() {
  tkctl::testdata::Front front;
  front.backs.emplace_back().id = "b";
  front.first.children.emplace_back().backs.resize(2);
  front.middles["m"].emplace().owner.emplace().name = "owner";
  tkctl::testdata::Front copy = front;
  return copy == front && copy.first.children.size() == 1 ? 0 : 1;
}
