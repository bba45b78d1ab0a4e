#pragma once
// The applications a program showed keep running after their last client
// lets go, as a shown spreadsheet program does; the program that showed
// them ends them with itself.

// Tells every application still held running to quit; one that refuses is
// left as it is.
void QuitHeldApplications();
