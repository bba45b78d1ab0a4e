// Program identifiers, running objects and apartments.
#include <gtest/gtest.h>

#include <thread>

#include "platform/automation/Apartment.h"
#include "platform/automation/Error.h"
#include "platform/automation/Registry.h"

using namespace automation;

TEST(Registry, NeedsAnApartment) {
  EXPECT_FALSE(ApartmentScope::Joined());
  EXPECT_THROW(CreateObject("Excel.Application"), Error);
  {
    ApartmentScope outer;
    {
      // Leaving the inner scope must not end the outer one: the thread stays joined, and can
      // create objects, until the outermost scope goes.
      ApartmentScope inner;
    }
    EXPECT_TRUE(ApartmentScope::Joined());
    EXPECT_NO_THROW(CreateObject("Excel.Application"));
  }
  EXPECT_FALSE(ApartmentScope::Joined());
}

TEST(Registry, ApartmentsBelongToOneThread) {
  ApartmentScope here;
  // Starts as true so that only the new thread can make it false; join() ends that thread before
  // the value is read.
  bool joinedThere = true;
  std::thread([&] { joinedThere = ApartmentScope::Joined(); }).join();
  EXPECT_FALSE(joinedThere);
}

TEST(Registry, UnknownIdentifierFails) {
  ApartmentScope apartment;
  EXPECT_THROW(CreateObject("Word.Application"), Error);
  EXPECT_THROW(GetActiveObject("Word.Application"), Error);
}

TEST(Registry, RunningObjectIsFoundWhileAlive) {
  ApartmentScope apartment;
  EXPECT_THROW(GetActiveObject("Excel.Application"), Error);
  ObjectPtr first = CreateObject("excel.application");
  EXPECT_EQ(GetActiveObject("Excel.Application"), first);
  ObjectPtr second = CreateObject("Excel.Application");
  EXPECT_NE(first, second);
  EXPECT_EQ(GetActiveObject("Excel.Application"), second);
  // With the newest object gone, the lookup falls back to the older one still alive. The results
  // of GetActiveObject above are temporaries, so no reference of theirs keeps an object running.
  second.reset();
  EXPECT_EQ(GetActiveObject("Excel.Application"), first);
  first.reset();
  EXPECT_THROW(GetActiveObject("Excel.Application"), Error);
}

TEST(Registry, AnIdentifierCanBeRemovedAndPutBack) {
  ApartmentScope apartment;
  // A null factory takes the identifier out. The factory handed back is kept to restore it, as
  // other tests here create the same identifier.
  Factory previous = RegisterProgId("Excel.Application", nullptr);
  EXPECT_THROW(CreateObject("Excel.Application"), Error);
  RegisterProgId("Excel.Application", previous);
  EXPECT_NO_THROW(CreateObject("Excel.Application"));
}
