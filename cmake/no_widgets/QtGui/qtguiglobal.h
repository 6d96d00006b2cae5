// Found first by every rules library: a rules library works on the tables with Qt Core alone.
#error "A rules library includes no Qt Gui header: move the window code to the window library."
