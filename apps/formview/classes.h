// The classes a form file may name: the framework's and every component built so far.
#pragma once

void RegisterFormViewClasses();
